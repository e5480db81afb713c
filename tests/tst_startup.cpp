// The program started where it cannot show a window: one line that says what is missing and what
// to set, status 1, no abort (and so no core dump); the line in the encoding of the locale or in
// plain ASCII, and written even into a pipe that nobody reads. And a running program that is told
// to quit with SIGQUIT leaves no core file behind.
#include "platform/NoDisplayGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <iconv.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Run
{
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The environment of a start without a display: no X server, no Wayland, no platform chosen.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "LANG", "LANGUAGE",
                             "LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

Run runProgram(const QProcessEnvironment &env, const QStringList &arguments = {})
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CHEMREF_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitStatus = program.exitStatus();
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

// The text in one encoding converted to UTF-8; empty when it is not valid in that encoding.
QByteArray toUtf8(const QByteArray &text, const char *encoding)
{
    iconv_t convert = iconv_open("UTF-8", encoding);
    if (convert == iconv_t(-1))
        return {};
    QByteArray in = text;
    QByteArray out(text.size() * 4 + 16, '\0');
    char *from = in.data();
    char *to = out.data();
    size_t left = size_t(in.size());
    size_t room = size_t(out.size());
    const size_t done = iconv(convert, &from, &left, &to, &room);
    iconv_close(convert);
    if (done == size_t(-1) || left != 0)
        return {};
    out.truncate(out.size() - qsizetype(room));
    return out;
}

bool isAscii(const QByteArray &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void withoutDisplay_data();
    void withoutDisplay();
    void withoutPlatform_data();
    void withoutPlatform();
    void lineInTheLocalesEncoding_data();
    void lineInTheLocalesEncoding();
    void lineIntoAPipeNobodyReads();
    void quitLeavesNoCore();
    void questionOnTheCommandLine_data();
    void questionOnTheCommandLine();
    void otherArgumentsGoToTheToolkit_data();
    void otherArgumentsGoToTheToolkit();

private:
    QTemporaryDir m_locales;
};

void StartupTest::initTestCase()
{
    // A locale of the old Russian 8-bit encoding, made for these tests only.
    QVERIFY(m_locales.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                     QStringLiteral("KOI8-R"), m_locales.filePath(QStringLiteral("ru_RU.KOI8-R"))});
    QVERIFY2(localedef.waitForFinished(60000), "localedef did not finish");
    QVERIFY2(QFileInfo::exists(m_locales.filePath(QStringLiteral("ru_RU.KOI8-R/LC_CTYPE"))),
             localedef.readAllStandardError().constData());
}

void StartupTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("named");

    QTest::newRow("DISPLAY not set") << QString() << QStringLiteral("не задана");
    QTest::newRow("DISPLAY empty") << QStringLiteral("") << QStringLiteral("не задана");
    QTest::newRow("no X server at DISPLAY") << QStringLiteral(":987") << QStringLiteral("\":987\"");
}

void StartupTest::withoutDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, named);

    QProcessEnvironment env = bareEnvironment();
    if (!display.isNull())
        env.insert(QStringLiteral("DISPLAY"), display);
    const Run run = runProgram(env);
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, NoDisplayGuard::status);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("chemref: нет дисплея: ")), qPrintable(err));
    QVERIFY2(lines.first().contains(QLatin1String("DISPLAY")), qPrintable(err));
    QVERIFY2(lines.first().contains(named), qPrintable(err));
    QVERIFY(run.out.isEmpty());
}

void StartupTest::withoutPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("pluginBroken");
    QTest::addColumn<QString>("opening");

    // A platform whose plugin is not installed is as good as no display.
    QTest::newRow("Wayland asked for, its plugin not installed")
            << "wayland"
            << ":987" << false << "chemref: нет дисплея: ";
    QTest::newRow("Wayland asked for, no DISPLAY either")
            << "wayland" << QString() << false << "chemref: нет дисплея: ";
    // A plugin that is there but cannot be loaded (a library it needs is broken, or there is no
    // address space left to map it) is something else, whether there is a display or not.
    QTest::newRow("X11 plugin that cannot be loaded")
            << "xcb"
            << ":987" << true << "chemref: не удалось загрузить ";
    QTest::newRow("X11 plugin that cannot be loaded, no DISPLAY")
            << "xcb" << QString() << true << "chemref: не удалось загрузить ";
}

void StartupTest::withoutPlatform()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(bool, pluginBroken);
    QFETCH(QString, opening);

    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isNull())
        env.insert(QStringLiteral("DISPLAY"), display);
    if (pluginBroken) {
        // The X11 plugin's own library replaced by one without its symbols: the plugin is found,
        // and loading it fails.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(CHEMREF_BROKEN_QPA_DIR));
        env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    }
    const Run run = runProgram(env);
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, NoDisplayGuard::status);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(err));
    QVERIFY2(lines.first().startsWith(opening), qPrintable(err));
    QVERIFY2(lines.first().contains(u'"' + platform + u'"'), qPrintable(err));
    // Nothing of the toolkit's advice to reinstall, which does not help a pupil.
    QVERIFY2(!err.contains(QLatin1String("Reinstalling")), qPrintable(err));
}

void StartupTest::lineInTheLocalesEncoding_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("encoding"); // empty: plain ASCII

    QTest::newRow("UTF-8") << "C.UTF-8" << QByteArray("UTF-8");
    QTest::newRow("KOI8-R") << "ru_RU.KOI8-R" << QByteArray("KOI8-R");
    QTest::newRow("C") << "C" << QByteArray();
    QTest::newRow("POSIX") << "POSIX" << QByteArray();
}

void StartupTest::lineInTheLocalesEncoding()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, encoding);

    const QByteArray expected = runProgram(bareEnvironment()).err;
    QVERIFY(expected.startsWith("chemref: нет дисплея: "));

    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("LOCPATH"), m_locales.path());
    env.insert(QStringLiteral("LC_ALL"), locale);
    const Run run = runProgram(env);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, NoDisplayGuard::status);
    QVERIFY(run.err.endsWith('\n'));
    QCOMPARE(run.err.count('\n'), 1);
    if (encoding.isEmpty()) {
        QVERIFY2(isAscii(run.err), run.err.constData());
        QVERIFY2(run.err.startsWith("chemref: "), run.err.constData());
        QVERIFY2(run.err.contains("DISPLAY"), run.err.constData());
    } else {
        QCOMPARE(toUtf8(run.err, encoding.constData()), expected);
    }
}

void StartupTest::lineIntoAPipeNobodyReads()
{
    // As "chemref 2>&1 | true": the reading end is gone before the line is written.
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    ::close(ends[0]);
    const int writeEnd = ends[1];
    QProcess program;
    program.setProcessEnvironment(bareEnvironment());
    program.setChildProcessModifier([writeEnd] {
        ::dup2(writeEnd, STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);
    });
    program.start(QStringLiteral(CHEMREF_PROGRAM), {});
    ::close(writeEnd);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), NoDisplayGuard::status);
}

void StartupTest::quitLeavesNoCore()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    // Core files allowed, as a shell with "ulimit -c unlimited" allows them.
    program.setChildProcessModifier([] {
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
    });
    program.start(QStringLiteral(CHEMREF_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    const QString proc = QStringLiteral("/proc/%1/").arg(program.processId());
    const auto mapped = [&proc] {
        QFile maps(proc + QStringLiteral("maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqoffscreen");
    };
    QTRY_VERIFY_WITH_TIMEOUT(mapped(), 20000);
    // Whatever else ends the program, it writes no core file.
    QFile limits(proc + QStringLiteral("limits"));
    QVERIFY(limits.open(QIODevice::ReadOnly));
    const QByteArray limitsText = limits.readAll();
    const qsizetype at = limitsText.indexOf("Max core file size");
    QVERIFY(at >= 0);
    const QList<QByteArray> fields
            = limitsText.mid(at + 18).split('\n').first().simplified().split(' ');
    QCOMPARE(fields.value(0), QByteArray("0"));

    ::kill(pid_t(program.processId()), SIGQUIT);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void StartupTest::questionOnTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("help");

    QTest::newRow("--version") << QStringList{"--version"} << "C.UTF-8" << false;
    QTest::newRow("--help") << QStringList{"--help"} << "C.UTF-8" << true;
    QTest::newRow("--help after the toolkit's options")
            << QStringList{"-platform", "xcb", "--help"} << "C.UTF-8" << true;
    QTest::newRow("--version in KOI8-R") << QStringList{"--version"} << "ru_RU.KOI8-R" << false;
}

// Answered without a display, so without the toolkit: the answer on standard output, nothing on
// standard error, status 0, in the locale's encoding.
void StartupTest::questionOnTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(bool, help);

    QProcessEnvironment env = bareEnvironment();
    env.insert(QStringLiteral("LOCPATH"), m_locales.path());
    env.insert(QStringLiteral("LC_ALL"), locale);
    const Run run = runProgram(env, arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QByteArray out
            = locale.endsWith(QLatin1String("KOI8-R")) ? toUtf8(run.out, "KOI8-R") : run.out;
    const QByteArray versionLine = "Справочник по химии (chemref) " CHEMREF_VERSION "\n";
    if (!help) {
        QCOMPARE(out, versionLine);
        return;
    }
    QVERIFY2(out.startsWith(versionLine), out.constData());
    for (const char *part : {"Запуск: chemref [--help | --version]\n", "  --help ", "  --version ",
                             "«Добро пожаловать!»", "-platform"})
        QVERIFY2(out.contains(part), part);
}

void StartupTest::otherArgumentsGoToTheToolkit_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("a misspelt question") << QStringList{"--versions"};
    QTest::newRow("a single dash") << QStringList{"-version"};
    QTest::newRow("a word") << QStringList{"help"};
}

// Anything else starts the program as before: without a display, that start ends with its line.
void StartupTest::otherArgumentsGoToTheToolkit()
{
    QFETCH(QStringList, arguments);

    const Run run = runProgram(bareEnvironment(), arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, NoDisplayGuard::status);
    QVERIFY2(run.err.startsWith("chemref: нет дисплея: "), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
