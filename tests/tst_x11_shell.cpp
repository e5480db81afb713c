// The welcome and help windows on a real X server with a window manager: activation, keyboard
// focus, front-to-back order and the close from the frame, with real pointer and key input.
#include "TestSupport.h"
#include "X11Input.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

using X11Input::xdotool;

bool realClick(QWidget *control)
{
    if (!control)
        return false;
    const QPoint at = control->mapToGlobal(control->rect().center());
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The program window on top at a point of the screen, as the X server stacks them.
QWidget *topWindowAt(const QPoint &global)
{
    QWidget *w = QApplication::widgetAt(global);
    return w ? w->window() : nullptr;
}

bool isActive(QWidget *window)
{
    return window && window->isActiveWindow()
            && QGuiApplication::focusWindow() == window->windowHandle();
}

} // namespace

class X11ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startIsActiveWithFocus();
    void helpAndBack();
    void showRaisesAVisibleWindow();
    void frameCloseOfTheLastWindowEnds_data();
    void frameCloseOfTheLastWindowEnds();
    void programCloseFromTheFrameSideEnds();
};

void X11ShellTest::initTestCase()
{
    CHEMREF_VERIFY_X11("xdotool");
}

void X11ShellTest::init()
{
    TestSupport::reset();
}

void X11ShellTest::cleanup()
{
    TestSupport::reset();
}

void X11ShellTest::startIsActiveWithFocus()
{
    // What the program does at start.
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowActive(start));
    QTRY_VERIFY(isActive(start));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(start, "Комманда1"));
    QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
    // The design place of the client area, also with the frame around it.
    QTRY_COMPARE(start->geometry(), QRect(233, 206, 312, 201));
}

void X11ShellTest::helpAndBack()
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowActive(start));
    QPointer<StartWindow> oldStart = start;

    QVERIFY(realClick(TestSupport::control(start, "Комманда3")));
    QTRY_VERIFY(WindowRegistry::find<HelpWindow>());
    HelpWindow *help = WindowRegistry::find<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTRY_VERIFY(isActive(help));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(help, "Текст1"));
    QTRY_VERIFY(oldStart.isNull());
    QVERIFY(!TestSupport::ended());

    // Tab from the text box to the button, with a real key press.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(help, "Комманда1"));

    QPointer<HelpWindow> oldHelp = help;
    QVERIFY(realClick(TestSupport::control(help, "Комманда1")));
    QTRY_VERIFY(oldHelp.isNull());
    start = WindowRegistry::find<StartWindow>();
    QVERIFY(start);
    QVERIFY(QTest::qWaitForWindowActive(start));
    QTRY_VERIFY(isActive(start));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(start, "Комманда1"));
    QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
    QVERIFY(!TestSupport::ended());
}

void X11ShellTest::showRaisesAVisibleWindow()
{
    // Two windows at once, which the registry allows though no click of these two makes it.
    HelpWindow *help = WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowActive(help));
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowActive(start));
    QTRY_VERIFY(isActive(start));

    const QRect overlap = help->geometry().intersected(start->geometry());
    QVERIFY(!overlap.isEmpty());
    const QPoint point = overlap.center();
    QTRY_COMPARE(topWindowAt(point), start);

    auto *box = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    box->setPlainText(QStringLiteral("изменено"));
    const QRect helpPlace = help->geometry();

    QCOMPARE(WindowRegistry::show<HelpWindow>(), help);
    QTRY_VERIFY(isActive(help));
    QTRY_COMPARE(topWindowAt(point), help);
    QVERIFY(!start->isActiveWindow());
    QCOMPARE(box->toPlainText(), QStringLiteral("изменено"));
    QCOMPARE(help->geometry(), helpPlace);

    QCOMPARE(WindowRegistry::show<StartWindow>(), start);
    QTRY_VERIFY(isActive(start));
    QTRY_COMPARE(topWindowAt(point), start);
    QCOMPARE(TestSupport::openWindows(), (QStringList{"Help", "start"}));
}

void X11ShellTest::frameCloseOfTheLastWindowEnds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("start") << "start" << false;
    QTest::newRow("Help") << "Help" << false;
    // Another program destroys the X window without asking (a rough window manager, a kill
    // tool): the window is gone all the same.
    QTest::newRow("start destroyed by another program") << "start" << true;
    QTest::newRow("Help destroyed by another program") << "Help" << true;
}

void X11ShellTest::frameCloseOfTheLastWindowEnds()
{
    QFETCH(QString, window);
    QFETCH(bool, destroyed);

    ProgramWindow *w = window == QLatin1String("start")
            ? static_cast<ProgramWindow *>(WindowRegistry::show<StartWindow>())
            : WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_VERIFY(isActive(w));
    QPointer<ProgramWindow> alive = w;

    if (destroyed) {
        QVERIFY(xdotool({QStringLiteral("windowclose"), QString::number(w->winId())}));
    } else {
        // The window manager's close key: it asks the window to close (WM_DELETE_WINDOW).
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    }
    QTRY_VERIFY(TestSupport::ended());
    QCOMPARE(TestSupport::endStatus(), 0);
    QVERIFY(WindowRegistry::isEmpty());
    QTRY_VERIFY(alive.isNull());
}

void X11ShellTest::programCloseFromTheFrameSideEnds()
{
    // The same close as the frame's, started from the program side: QWidget::close().
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowActive(start));
    QPointer<StartWindow> alive = start;
    QVERIFY(start->close());
    QVERIFY(TestSupport::ended());
    QCOMPARE(TestSupport::endStatus(), 0);
    QTRY_VERIFY(alive.isNull());
}

CHEMREF_TEST_MAIN(X11ShellTest)

#include "tst_x11_shell.moc"
