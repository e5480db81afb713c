// The real program on a real X server with a window manager, under what the machine around it
// does: another program's clipboard holding a very long line, no thread to be had, a locale that
// is not UTF-8. Each case runs the program as a process of its own and watches it from outside.
#include "TestSupport.h"
#include "X11Input.h"
#include "platform/NoDisplayGuard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

using X11Input::windowOf;
using X11Input::xdotool;

// Clicks at a place given in twips inside a window's client area.
bool clickAt(qulonglong window, int left, int top)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QStringLiteral("--window"), QString::number(window), QString::number(left / 15),
                    QString::number(top / 15), QStringLiteral("click"), QStringLiteral("1")});
}

// A clipboard's content that notes when another program has asked for its text.
class WatchedText : public QMimeData
{
public:
    explicit WatchedText(const QString &text, bool *asked)
        : m_asked(asked)
    {
        setText(text);
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        *m_asked = true;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    bool *m_asked;
};

} // namespace

class X11OutsideTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void longLinePasted();
    void lastWindowDestroyedFromOutside();
    void noThreadToBeHad();
    void titlesInEveryLocale_data();
    void titlesInEveryLocale();
    void displayLost_data();
    void displayLost();

private:
    QProcessEnvironment environment() const;
    bool start(const QProcessEnvironment &env);

    QTemporaryDir m_locales;
    QProcess m_program;
};

void X11OutsideTest::initTestCase()
{
    CHEMREF_VERIFY_X11("xdotool", "xprop", "localedef");
    QVERIFY(m_locales.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                     QStringLiteral("KOI8-R"), m_locales.filePath(QStringLiteral("ru_RU.KOI8-R"))});
    QVERIFY(localedef.waitForFinished(60000));
    QVERIFY(QFileInfo::exists(m_locales.filePath(QStringLiteral("ru_RU.KOI8-R/LC_CTYPE"))));
}

void X11OutsideTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    QGuiApplication::clipboard()->clear();
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

QProcessEnvironment X11OutsideTest::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LOCPATH"), m_locales.path());
    return env;
}

bool X11OutsideTest::start(const QProcessEnvironment &env)
{
    m_program.setProcessEnvironment(env);
    m_program.start(QStringLiteral(CHEMREF_PROGRAM), {});
    return m_program.waitForStarted();
}

void X11OutsideTest::longLinePasted()
{
    QVERIFY(start(environment()));
    const QString welcome = QStringLiteral("Добро пожаловать!");
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_program, welcome) != 0, 20000);
    QVERIFY(clickAt(windowOf(m_program, welcome), 2347, 1867)); // Помощь!
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_program, QStringLiteral("Помощь!")) != 0, 10000);
    QVERIFY(clickAt(windowOf(m_program, QStringLiteral("Помощь!")), 600, 600)); // the text

    // Five megabytes on one line, such as an encoded file, from this program's clipboard.
    bool asked = false;
    QGuiApplication::clipboard()->setMimeData(new WatchedText(QString(5 << 20, u'Ж'), &asked));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);

    // The window manager's close key, once the text has been handed over.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QElapsedTimer sinceClose;
    sinceClose.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_program.state() == QProcess::NotRunning, 5000);
    qInfo("the program ended %lld ms after the close", sinceClose.elapsed());
    QVERIFY2(sinceClose.elapsed() < 1000,
             qPrintable(QStringLiteral("closed after %1 ms").arg(sinceClose.elapsed())));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void X11OutsideTest::lastWindowDestroyedFromOutside()
{
    QVERIFY(start(environment()));
    const QString welcome = QStringLiteral("Добро пожаловать!");
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_program, welcome) != 0, 20000);
    // Not a close: the X window is destroyed by another program, and the program has no window
    // left.
    QVERIFY(xdotool(
            {QStringLiteral("windowclose"), QString::number(windowOf(m_program, welcome))}));
    QTRY_VERIFY_WITH_TIMEOUT(m_program.state() == QProcess::NotRunning, 5000);
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void X11OutsideTest::noThreadToBeHad()
{
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CHEMREF_NO_THREADS));
    // The preloaded library comes before a sanitizer's runtime; that is meant here.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS"))
                       + QStringLiteral(":verify_asan_link_order=0"));
    QVERIFY(start(env));
    // Never a wait without end: the program says why it cannot start, and ends.
    QTRY_VERIFY_WITH_TIMEOUT(m_program.state() == QProcess::NotRunning, 20000);
    const QString err = QString::fromUtf8(m_program.readAllStandardError());
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), NoDisplayGuard::status);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(err));
    QVERIFY2(lines.first().startsWith(QStringLiteral("chemref: ")), qPrintable(err));
    QVERIFY2(lines.first().contains(QStringLiteral("поток")), qPrintable(err));
}

void X11OutsideTest::titlesInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");

    QTest::newRow("UTF-8") << "C.UTF-8";
    QTest::newRow("C") << "C";
    QTest::newRow("POSIX") << "POSIX";
    QTest::newRow("KOI8-R") << "ru_RU.KOI8-R";
}

void X11OutsideTest::titlesInEveryLocale()
{
    QFETCH(QString, locale);

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    QVERIFY(start(env));
    const QString welcome = QStringLiteral("Добро пожаловать!");
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_program, welcome) != 0, 20000);
    const QString id = QString::number(windowOf(m_program, welcome));

    // Both title properties, as a window manager or a task bar of any age reads them; xprop
    // turns either into UTF-8.
    QProcessEnvironment utf8 = QProcessEnvironment::systemEnvironment();
    utf8.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const char *property : {"WM_NAME", "_NET_WM_NAME"}) {
        const QString shown = X11Input::output(
                QStringLiteral("xprop"), {QStringLiteral("-id"), id, QString::fromLatin1(property)},
                utf8);
        QVERIFY2(shown.endsWith(QStringLiteral(" = \"%1\"").arg(welcome)), qPrintable(shown));
    }
}

void X11OutsideTest::displayLost_data()
{
    QTest::addColumn<bool>("serverEnds"); // else the connection is killed by another program
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("encoding"); // of the line on standard error

    QTest::newRow("connection killed, UTF-8") << false << "C.UTF-8" << QByteArray("UTF-8");
    QTest::newRow("connection killed, KOI8-R") << false << "ru_RU.KOI8-R" << QByteArray("KOI8-R");
    QTest::newRow("X server ends, UTF-8") << true << "C.UTF-8" << QByteArray("UTF-8");
}

void X11OutsideTest::displayLost()
{
    QFETCH(bool, serverEnds);
    QFETCH(QString, locale);
    QFETCH(QByteArray, encoding);

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    // An X server of the case's own, which can end under the program.
    QProcess server;
    if (serverEnds) {
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("800x600x24")});
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
        const QString number = QString::fromLatin1(server.readLine()).trimmed();
        env.insert(QStringLiteral("DISPLAY"), u':' + number);
        env.remove(QStringLiteral("XAUTHORITY"));
    }
    QVERIFY(start(env));
    const QString welcome = QStringLiteral("Добро пожаловать!");
    const bool shown
            = QTest::qWaitFor([&] { return windowOf(m_program, welcome, env) != 0; }, 20000);
    QVERIFY2(shown,
             qPrintable(QStringLiteral("no window on %1; the program said: %2")
                                .arg(env.value(QStringLiteral("DISPLAY")),
                                     QString::fromLocal8Bit(m_program.readAllStandardError()))));
    if (serverEnds) {
        server.terminate();
        QVERIFY(server.waitForFinished(10000));
    } else {
        QVERIFY(xdotool(
                {QStringLiteral("windowkill"), QString::number(windowOf(m_program, welcome))}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_program.state() == QProcess::NotRunning, 10000);
    const QByteArray bytes = m_program.readAllStandardError();
    QStringDecoder decode(encoding.constData());
    const QString err = decode(bytes);
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), NoDisplayGuard::status);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(err));
    QVERIFY2(lines.first().startsWith(QStringLiteral("chemref: потеряно соединение с дисплеем")),
             qPrintable(err));
}

CHEMREF_TEST_MAIN(X11OutsideTest)
#include "tst_x11_outside.moc"
