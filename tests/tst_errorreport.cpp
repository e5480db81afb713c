// The error report: an error inside a click handler ends the program with a report in Russian,
// every window destroyed and a non-zero status, in this process and in a real one.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "platform/MemoryGuard.h"
#include "quiz/QuizBank.h"
#include "reference/Catalogue.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/Module.h"
#include "shell/Preparation.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#ifdef _WIN32
#    include <windows.h>
#endif

using Fault = std::function<void()>;
Q_DECLARE_METATYPE(Fault)

namespace {

// The faults a handler can meet, by name, for this process and for the child.
Fault faultNamed(const QString &name)
{
    if (name == QLatin1String("bank"))
        return [] {
            (void)Module::QuestionText.at(11);
        };
    if (name == QLatin1String("catalogue"))
        return [] {
            (void)Module::ElementName.at(110);
        };
    if (name == QLatin1String("score"))
        return [] {
            Module::Score = Module::add(32767, 10);
        };
    if (name == QLatin1String("points"))
        return [] {
            (void)Module::toDouble(QStringLiteral("abc"));
        };
    if (name == QLatin1String("nan"))
        return [] {
            (void)Module::toInt16(std::numeric_limits<double>::quiet_NaN());
        };
    if (name == QLatin1String("logic"))
        return [] {
            throw std::logic_error("broken");
        };
    if (name == QLatin1String("memory"))
        return [] {
            // An allocation that fails once, and succeeds when tried again with the reserve.
            MemoryGuard::install();
            QVERIFY(MemoryGuard::allocationFailed());
        };
    return {};
}

// Replaces what a real button of a window does on a click with a faulty handler, run as the
// program runs every handler.
void injectFault(QAbstractButton *button, const Fault &fault)
{
    QVERIFY(button);
    QVERIFY(fault);
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [fault] { ErrorReport::run(fault); });
}

bool hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic);
}

// The child: the program as main() runs it, with the real message box, whose Ok a timer
// presses. It prints what the box showed on standard output.
constexpr int childGaveUp = 99;

int runChild(const QString &faultName)
{
    ErrorReport::restoreDefaultPresenter();
    // What the program does once no window is left: leave the event loop with the status.
    WindowRegistry::setExitHandler([](int status) { QCoreApplication::exit(status); });

    StartWindow *start = WindowRegistry::show<StartWindow>();
    auto *button = start->findChild<QAbstractButton *>(QStringLiteral("Комманда1"));
    const Fault fault = faultNamed(faultName);
    if (!button || !fault)
        return childGaveUp;
    injectFault(button, fault);

    QTimer::singleShot(0, button, [button] {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    auto *answer = new QTimer(qApp);
    QObject::connect(answer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        std::printf("box: %s\nbox text: %s\n", qUtf8Printable(box->windowTitle()),
                    qUtf8Printable(QString(box->text()).replace(u'\n', u' ')));
        std::fflush(stdout);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->accept();
    });
    answer->start(20);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(childGaveUp); });
    return QApplication::exec();
}

bool runningUnderWine()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// The allocating child: the memory guard as the program installs it, then an allocation that no
// reserve can satisfy, through one of the allocator's entry points. The guard ends the process;
// an allocation that comes back, empty or not, is a fault.
constexpr int allocationCameBack = 98;

int runAllocatingChild(const QString &entry)
{
    MemoryGuard::install();
    // Larger than any address space; from the command line, so that no compiler sees it coming.
    const std::size_t huge = std::size_t(1) << QCoreApplication::arguments().size() << 59;
    void *volatile block = nullptr;
    if (entry == QLatin1String("malloc"))
        block = std::malloc(huge);
    else if (entry == QLatin1String("calloc"))
        block = std::calloc(huge >> 20, std::size_t(1) << 20);
    else if (entry == QLatin1String("realloc"))
        block = std::realloc(std::malloc(16), huge);
    else if (entry == QLatin1String("new"))
        block = new char[huge];
    std::printf("came back: %p\n", block);
    return allocationCameBack;
}

// The child runs instead of the tests when the program is started with --child <fault> or
// --allocate <entry point>.
struct ChildMode
{
    ChildMode()
    {
        const QStringList args = QCoreApplication::arguments();
        if (const qsizetype at = args.indexOf(QStringLiteral("--allocate")); at >= 0)
            std::_Exit(runAllocatingChild(args.value(at + 1)));
        const qsizetype at = args.indexOf(QStringLiteral("--child"));
        if (at < 0)
            return;
        const int status = runChild(args.value(at + 1));
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
};

} // namespace

class ErrorReportTest : public QObject
{
    Q_OBJECT

public:
    ErrorReportTest() = default;

private slots:
    void init();
    void cleanup();

    void faultEndsTheProgram_data();
    void faultEndsTheProgram();
    void handlerWithoutFaultGoesOn();
    void memoryOutsideAHandler_data();
    void memoryOutsideAHandler();
    void realProcess_data();
    void realProcess();
    void allocationBeyondTheReserve_data();
    void allocationBeyondTheReserve();

private:
    ChildMode m_child;
};

void ErrorReportTest::init()
{
    TestSupport::reset();
}

void ErrorReportTest::cleanup()
{
    TestSupport::reset();
}

void ErrorReportTest::faultEndsTheProgram_data()
{
    QTest::addColumn<QString>("fault");
    // Words the report must contain, compared without case.
    QTest::addColumn<QStringList>("naming");

    QTest::newRow("quiz bank read at 11") << "bank" << QStringList{"индекс", "диапазон", "11"};
    QTest::newRow("catalogue read at 110")
            << "catalogue" << QStringList{"индекс", "диапазон", "110"};
    QTest::newRow("score overflow") << "score" << QStringList{"переполнение"};
    QTest::newRow("points not a number") << "points" << QStringList{"тип", "abc"};
    QTest::newRow("rounding NaN") << "nan" << QStringList{"плавающей"};
    QTest::newRow("logic error") << "logic" << QStringList{"ошибка", "broken"};
    QTest::newRow("out of memory") << "memory" << QStringList{"памяти"};
}

void ErrorReportTest::faultEndsTheProgram()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, naming);

    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    // A second window, hidden, which must go as well.
    QPointer<HelpWindow> help = WindowRegistry::window<HelpWindow>();
    QPointer<StartWindow> startAlive = start;
    auto *button = TestSupport::control<QAbstractButton>(start, "Комманда3");
    injectFault(button, faultNamed(fault));

    TestSupport::click(button);

    QCOMPARE(TestSupport::reports().size(), 1);
    const TestSupport::Report report = TestSupport::reports().first();
    QVERIFY2(hasCyrillic(report.caption), qPrintable(report.caption));
    QVERIFY2(hasCyrillic(report.text), qPrintable(report.text));
    // Nothing but the report takes input while it is shown.
    QCOMPARE(report.windowsShown, QStringList());
    for (const QString &word : naming)
        QVERIFY2(report.text.contains(word, Qt::CaseInsensitive),
                 qPrintable(word + QLatin1String(" not in: ") + report.text));

    QVERIFY(TestSupport::ended());
    QVERIFY(TestSupport::endStatus() != 0);
    QVERIFY(WindowRegistry::isEmpty());
    QCOMPARE(TestSupport::openWindows(), QStringList());
    QTRY_VERIFY(startAlive.isNull());
    QTRY_VERIFY(help.isNull());
    // The handler did not go on to its next step: nothing was opened after the error.
    QVERIFY(!WindowRegistry::find<HelpWindow>());
}

void ErrorReportTest::handlerWithoutFaultGoesOn()
{
    // The same wrapper around a handler that does not fail changes nothing.
    StartWindow *start = WindowRegistry::show<StartWindow>();
    auto *button = TestSupport::control<QAbstractButton>(start, "Комманда3");
    bool ran = false;
    injectFault(button, [&ran] {
        ran = true;
        (void)Module::QuestionText.at(10);
        (void)Module::ElementName.at(0);
    });
    TestSupport::click(button);
    QVERIFY(ran);
    QVERIFY(TestSupport::reports().isEmpty());
    QVERIFY(!TestSupport::ended());
    QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
}

namespace {

// Lets memory run out once while the watched object handles the first event of one type, as
// a paint or a key press that needs more memory than there is does.
class FailDuring : public QObject
{
public:
    explicit FailDuring(QEvent::Type type)
        : m_type(type)
    { }

    bool failed = false;
    // What follows at once, while the event is being handled.
    std::function<void()> then;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type && !m_done) {
            m_done = true;
            MemoryGuard::install();
            failed = MemoryGuard::allocationFailed();
            if (then)
                then();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    bool m_done = false;
};

// How many reports had been shown when the watched object got its first press of a button.
class PressSeen : public QObject
{
public:
    int reportsBefore = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && reportsBefore < 0)
            reportsBefore = int(TestSupport::reports().size());
        return false;
    }
};

} // namespace

void ErrorReportTest::memoryOutsideAHandler_data()
{
    QTest::addColumn<int>("event");

    QTest::newRow("a paint") << int(QEvent::Paint);
    QTest::newRow("a key press") << int(QEvent::KeyPress);
}

void ErrorReportTest::memoryOutsideAHandler()
{
    // Memory that runs out in an event that is no click handler is reported as soon as the
    // event loop's event is over, before the pupil's next click is handled.
    QFETCH(int, event);

    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    // The work done ahead is over: its slices, events of their own, would report it too.
    QTRY_VERIFY(!Preparation::busy());
    QWidget *focused = start->focusWidget();
    QVERIFY(focused);
    auto *help = TestSupport::control<QAbstractButton>(start, "Комманда3");
    QVERIFY(help);
    FailDuring failing{QEvent::Type(event)};
    start->installEventFilter(&failing);
    focused->installEventFilter(&failing);
    PressSeen press;
    help->installEventFilter(&press);

    // The pupil's next click, waiting behind the event.
    failing.then = [help] {
        const QPointF at = QRectF(help->rect()).center();
        QCoreApplication::postEvent(help,
                                    new QMouseEvent(QEvent::MouseButtonPress, at,
                                                    help->mapToGlobal(at), Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(help,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                    help->mapToGlobal(at), Qt::LeftButton,
                                                    Qt::NoButton, Qt::NoModifier));
    };
    if (event == QEvent::Paint)
        start->update();
    else
        QCoreApplication::postEvent(
                focused,
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    // The program's own event loop, inside which the report waits for the outermost event.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (TestSupport::ended())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    QVERIFY(failing.failed);
    QVERIFY(TestSupport::ended());
    QCOMPARE(TestSupport::endStatus(), ProgramError::exitStatus);
    QCOMPARE(TestSupport::reports().size(), 1);
    QVERIFY(TestSupport::reports().first().text.contains(QStringLiteral("памяти")));
    QCOMPARE(press.reportsBefore, 1);
}

void ErrorReportTest::realProcess_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("naming");

    QTest::newRow("quiz bank read at 11") << "bank"
                                          << "индекс";
    QTest::newRow("score overflow") << "score"
                                    << "переполнение";
}

void ErrorReportTest::realProcess()
{
    QFETCH(QString, fault);
    QFETCH(QString, naming);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform this test runs on: offscreen on Linux, the windows platform under Wine.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), fault});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY(child.waitForFinished(30000));

    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    const QString both = QLatin1String("stdout:\n") + out + QLatin1String("\nstderr:\n") + err;
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() != childGaveUp, qPrintable(both));
    QVERIFY2(child.exitCode() != 0, qPrintable(both));

    // The box was on screen with the report in Russian.
    static const QRegularExpression boxLine(QStringLiteral("^box: (.+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch caption = boxLine.match(out);
    QVERIFY2(caption.hasMatch(), qPrintable(both));
    QVERIFY2(hasCyrillic(caption.captured(1)), qPrintable(both));
    QVERIFY2(out.contains(naming, Qt::CaseInsensitive), qPrintable(both));
    // The report also went to standard error.
    QVERIFY2(err.contains(naming, Qt::CaseInsensitive), qPrintable(both));
    QVERIFY2(hasCyrillic(err), qPrintable(both));
}

void ErrorReportTest::allocationBeyondTheReserve_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"malloc", "calloc", "realloc", "new"})
        QTest::newRow(entry) << QString::fromLatin1(entry);
}

void ErrorReportTest::allocationBeyondTheReserve()
{
    // Every failed allocation reaches the guard, on Windows too, where only the C library's
    // new mode makes malloc call a handler: the reserve is given back, the allocation fails
    // again, and the program ends at once with the memory line and the report's status.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitizer's allocator replaces the guarded one");
#endif
    QFETCH(QString, entry);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--allocate"), entry});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY(child.waitForFinished(30000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    const QString both = QString::fromUtf8(child.readAllStandardOutput()) + err;
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Microsoft's calloc and realloc call malloc and so its new mode; Wine's (8.0) do neither.
    if (runningUnderWine() && entry != QLatin1String("malloc") && entry != QLatin1String("new"))
        QEXPECT_FAIL("", "Wine's calloc and realloc call no new-handler", Abort);
    QVERIFY2(child.exitCode() == ProgramError::exitStatus, qPrintable(both));
    QVERIFY2(err.contains(QString::fromUtf8(MemoryGuard::memoryLine())), qPrintable(both));
}

CHEMREF_TEST_MAIN(ErrorReportTest)

#include "tst_errorreport.moc"
