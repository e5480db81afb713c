// The real program on X with an accessibility bus of the test's own (a session bus, the bus
// launcher, its bus daemon and the registry, in a home of their own) that does not answer as the
// program starts: the start waits for it a short bound at most, the windows never, and a
// program started once the bus answers again is heard as always.
#include "TestSupport.h"
#include "X11Input.h"
#include "platform/ScreenReaderBridge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/types.h>

namespace {

// The process ids whose command is name and whose environment holds the entry.
QList<qint64> processes(const QString &name, const QByteArray &entry)
{
    QList<qint64> found;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        if (!number)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        if (name.startsWith(QString::fromLatin1(comm.readAll().trimmed()))
            && environ.readAll().split('\0').contains(entry))
            found << id;
    }
    return found;
}

// A session bus with the accessibility bus of a desktop, in a home of their own.
class AccessibilityBus
{
public:
    bool start()
    {
        if (!m_home.isValid())
            return false;
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"home", "config", "data", "cache", "runtime"})
            QDir().mkpath(m_home.filePath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
        m_env.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        m_env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        m_env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));

        m_session.setProcessEnvironment(m_env);
        m_session.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--print-address=1")});
        if (!m_session.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_session.canReadLine() && waited.elapsed() < 10000)
            m_session.waitForReadyRead(100);
        const QString session = QString::fromLatin1(m_session.readLine()).trimmed();
        if (session.isEmpty())
            return false;
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session);

        m_launcher.setProcessEnvironment(m_env);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                         {QStringLiteral("--launch-immediately")});
        if (!m_launcher.waitForStarted())
            return false;
        while (m_address.isEmpty() && waited.elapsed() < 10000) {
            m_address = X11Input::output(
                    QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                     QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                     QStringLiteral("org.a11y.Bus.GetAddress")},
                    m_env);
            if (m_address.isEmpty())
                QTest::qWait(20);
        }
        // The registry runs once it has been asked for.
        if (m_address.isEmpty() || !answers())
            return false;
        const QByteArray runtime
                = "XDG_RUNTIME_DIR=" + m_env.value("XDG_RUNTIME_DIR").toLocal8Bit();
        const QList<qint64> daemons = processes(QStringLiteral("dbus-daemon"), runtime);
        const QList<qint64> registries = processes(QStringLiteral("at-spi2-registryd"), runtime);
        // The session's daemon was started with the home, the accessibility bus's by the launcher.
        for (qint64 id : daemons) {
            if (id != m_session.processId())
                m_daemon = id;
        }
        m_registry = registries.value(0);
        return m_daemon && m_registry;
    }

    // Whether the registry answers a call within a second.
    bool answers() const
    {
        QProcess ping;
        ping.setProcessEnvironment(m_env);
        ping.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                    QStringLiteral("--reply-timeout=1000"),
                    QStringLiteral("--dest=org.a11y.atspi.Registry"),
                    QStringLiteral("/org/a11y/atspi/registry"),
                    QStringLiteral("org.freedesktop.DBus.Peer.Ping")});
        return ping.waitForFinished(5000) && ping.exitCode() == 0;
    }

    // The applications a screen reader finds on the bus.
    int applications() const
    {
        const QString reply = X11Input::output(
                QStringLiteral("dbus-send"),
                {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                 QStringLiteral("--reply-timeout=2000"),
                 QStringLiteral("--dest=org.a11y.atspi.Registry"),
                 QStringLiteral("/org/a11y/atspi/accessible/root"),
                 QStringLiteral("org.a11y.atspi.Accessible.GetChildren")},
                m_env);
        return int(reply.count(QStringLiteral("string \":")));
    }

    // Stops or resumes the registry or the bus's daemon.
    void signal(bool registry, int number) const
    {
        ::kill(pid_t(registry ? m_registry : m_daemon), number);
    }

    void end()
    {
        for (qint64 id : {m_registry, m_daemon}) {
            if (id) {
                ::kill(pid_t(id), SIGCONT);
                ::kill(pid_t(id), SIGTERM);
            }
        }
        for (QProcess *process : {&m_launcher, &m_session}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished();
            }
        }
    }

    QProcessEnvironment environment() const { return m_env; }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_session;
    QProcess m_launcher;
    QString m_address;
    qint64 m_daemon = 0;
    qint64 m_registry = 0;
};

} // namespace

using X11Input::windowOf;

class X11BusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void busThatDoesNotAnswer_data();
    void busThatDoesNotAnswer();

private:
    bool startProgram(QProcess &program);

    std::unique_ptr<AccessibilityBus> m_bus;
    QProcess m_first;
    QProcess m_second;
};

void X11BusTest::initTestCase()
{
    CHEMREF_VERIFY_X11("xdotool", "dbus-daemon", "dbus-send");
    QVERIFY(QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")));
}

void X11BusTest::cleanup()
{
    for (QProcess *program : {&m_first, &m_second}) {
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished();
        }
    }
    if (m_bus)
        m_bus->end();
    m_bus.reset();
}

bool X11BusTest::startProgram(QProcess &program)
{
    QProcessEnvironment env = m_bus->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CHEMREF_PROGRAM), {});
    return program.waitForStarted();
}

void X11BusTest::busThatDoesNotAnswer_data()
{
    QTest::addColumn<bool>("registry"); // else the bus's own daemon

    QTest::newRow("registry stopped") << true;
    QTest::newRow("bus daemon stopped") << false;
}

void X11BusTest::busThatDoesNotAnswer()
{
    QFETCH(bool, registry);

    m_bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(m_bus->start(), "no accessibility bus of the test's own");
    m_bus->signal(registry, SIGSTOP);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(startProgram(m_first));
    const QString welcome = QStringLiteral("Добро пожаловать!");
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_first, welcome) != 0, 20000);
    const qint64 mapped = clock.elapsed();

    // The welcome window answers a click at once: "Помощь!" opens the help. The pointer comes
    // from elsewhere, so that the move to the button is a move.
    QVERIFY(X11Input::xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
    clock.restart();
    QVERIFY(X11Input::xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             QString::number(windowOf(m_first, welcome)), QString::number(2347 / 15),
             QString::number(1867 / 15), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_first, QStringLiteral("Помощь!")) != 0, 20000);
    const qint64 answered = clock.elapsed();
    qInfo("the welcome window was on screen %lld ms after the start; a click on it was answered "
          "in %lld ms",
          mapped, answered);
    QVERIFY2(mapped < ScreenReaderBridge::probeBoundMs + 5000, qPrintable(QString::number(mapped)));
    QVERIFY2(answered < 1000, qPrintable(QStringLiteral("%1 ms").arg(answered)));
    QCOMPARE(m_first.state(), QProcess::Running);

    // The bus answers again: a program started now is heard as always.
    m_bus->signal(registry, SIGCONT);
    QVERIFY(m_bus->answers());
    QVERIFY(startProgram(m_second));
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(m_second, welcome) != 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_bus->applications(), 1, 10000);
}

CHEMREF_TEST_MAIN(X11BusTest)
#include "tst_x11_bus.moc"
