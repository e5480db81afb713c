// A window closed from its frame while it runs an event loop of its own inside one of its events:
// a drag of text out of a text box, a scroll bar's context menu, the context menu of a text box.
// On a real X server with a window manager, and on Windows (under Wine), with real pointer and key
// input: the window goes, nothing crashes or hangs, and when it was the last one the program ends
// with status 0.
#include "DesktopInput.h"
#include "TestSupport.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"

#include <QApplication>
#include <QDrag>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

using DesktopInput::moveTo;

// Where a character of the box's first line is on the screen.
QPoint characterAt(QPlainTextEdit *box, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    return box->viewport()->mapToGlobal(box->cursorRect(cursor).center() + QPoint(3, 0));
}

enum class Loop { Drag, ScrollBarMenu, TextMenu };
enum class Closer { AltF4, WindowManager, Destroyed };

// Starts the loop in the box: the call returns while the loop may still be to come, since
// the events reach the program only when it next handles its queue.
bool startLoop(QPlainTextEdit *box, Loop loop)
{
    switch (loop) {
    case Loop::Drag: {
        // A word of the first line selected, as a double-click selects it; then a real press on
        // the selection and a pull away from it. (A real double-click would make the press a
        // third click, which selects the line instead of starting a drag.)
        QTextCursor word(box->document());
        word.setPosition(0);
        word.setPosition(8, QTextCursor::KeepAnchor);
        box->setTextCursor(word);
        const QPoint at = characterAt(box, 2);
        return moveTo(at) && DesktopInput::press(Qt::LeftButton) && moveTo(at + QPoint(15, 10))
                && moveTo(at + QPoint(40, 30)) && moveTo(at + QPoint(60, 50));
    }
    case Loop::ScrollBarMenu:
        return moveTo(box->verticalScrollBar()->mapToGlobal(
                       box->verticalScrollBar()->rect().center()))
                && DesktopInput::click(Qt::RightButton);
    case Loop::TextMenu:
        return moveTo(characterAt(box, 2)) && DesktopInput::click(Qt::RightButton);
    }
    return false;
}

bool loopRuns(QPlainTextEdit *box, Loop loop)
{
    if (loop == Loop::Drag)
        return box && !box->findChildren<QDrag *>().isEmpty();
    QWidget *popup = QApplication::activePopupWidget();
    return popup && popup->isVisible();
}

bool closeFromFrame(ProgramWindow *window, Closer closer)
{
    switch (closer) {
    case Closer::AltF4:
        return DesktopInput::closeByKeys(window);
    case Closer::WindowManager:
        return DesktopInput::askToClose(window);
    case Closer::Destroyed:
        // Not a close at all: another program destroys the window without asking.
        return DesktopInput::destroyFromOutside(window);
    }
    return false;
}

} // namespace

class X11NestedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedDuringItsOwnLoop_data();
    void closedDuringItsOwnLoop();
};

void X11NestedTest::initTestCase()
{
    QString why;
    QVERIFY2(DesktopInput::ready(&why), qPrintable(why));
}

void X11NestedTest::init()
{
    TestSupport::reset();
}

void X11NestedTest::cleanup()
{
    // A button left down by a failed case would start the next one with a drag.
    DesktopInput::release(Qt::LeftButton);
    TestSupport::reset();
}

void X11NestedTest::closedDuringItsOwnLoop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("tableBehind");
    QTest::addColumn<Loop>("loop");
    QTest::addColumn<Closer>("closer");

    // A popup menu holds the keyboard, so Alt+F4 does not reach the window manager while one is
    // open; the window manager's close does.
    QTest::newRow("help text dragged, Alt+F4") << "Help" << false << Loop::Drag << Closer::AltF4;
    QTest::newRow("help text dragged, window manager")
            << "Help" << false << Loop::Drag << Closer::WindowManager;
    QTest::newRow("help scroll bar menu, window manager")
            << "Help" << false << Loop::ScrollBarMenu << Closer::WindowManager;
    QTest::newRow("help text menu, window manager")
            << "Help" << false << Loop::TextMenu << Closer::WindowManager;
    QTest::newRow("card text dragged, Alt+F4") << "Element" << false << Loop::Drag << Closer::AltF4;
    QTest::newRow("card text dragged, window manager")
            << "Element" << false << Loop::Drag << Closer::WindowManager;
    QTest::newRow("card scroll bar menu, window manager")
            << "Element" << false << Loop::ScrollBarMenu << Closer::WindowManager;
    QTest::newRow("card text menu, window manager")
            << "Element" << false << Loop::TextMenu << Closer::WindowManager;
    // With the table open the program goes on with it.
    QTest::newRow("card text dragged over the table, Alt+F4")
            << "Element" << true << Loop::Drag << Closer::AltF4;
    QTest::newRow("card scroll bar menu over the table, window manager")
            << "Element" << true << Loop::ScrollBarMenu << Closer::WindowManager;

    // Windows lets no other program destroy a window of this one.
    if (!DesktopInput::canDestroyFromOutside())
        return;
    QTest::newRow("help text dragged, destroyed")
            << "Help" << false << Loop::Drag << Closer::Destroyed;
    QTest::newRow("help scroll bar menu, destroyed")
            << "Help" << false << Loop::ScrollBarMenu << Closer::Destroyed;
    QTest::newRow("card text menu, destroyed")
            << "Element" << false << Loop::TextMenu << Closer::Destroyed;
    QTest::newRow("card text dragged over the table, destroyed")
            << "Element" << true << Loop::Drag << Closer::Destroyed;
}

void X11NestedTest::closedDuringItsOwnLoop()
{
    QFETCH(QString, window);
    QFETCH(bool, tableBehind);
    QFETCH(Loop, loop);
    QFETCH(Closer, closer);

    ProgramWindow *w = nullptr;
    if (window == QLatin1String("Help")) {
        w = WindowRegistry::show<HelpWindow>();
    } else {
        TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        w = TestSupport::clickCell(26);
        QVERIFY(w);
        if (!tableBehind)
            table->close();
    }
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *box = TestSupport::control<QPlainTextEdit>(
            w, window == QLatin1String("Help") ? QStringLiteral("Текст1") : QStringLiteral("inf"));
    QVERIFY(box);
    QPointer<ProgramWindow> closing = w;

    // The close is given from inside the loop, as soon as it runs; a loop still running long
    // after the close is ended by hand and fails the case.
    bool closeSent = false;
    bool closeFailed = false;
    bool stuck = false;
    QElapsedTimer sinceClose;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
        if (!loopRuns(box, loop))
            return;
        if (!closeSent) {
            closeSent = true;
            closeFailed = !closeFromFrame(w, closer);
            sinceClose.start();
        } else if (sinceClose.elapsed() > 5000) {
            stuck = true;
            DesktopInput::pressEscape();
            DesktopInput::release(Qt::LeftButton);
        }
    });
    watch.start();

    QVERIFY(startLoop(box, loop));
    QTRY_VERIFY_WITH_TIMEOUT(closeSent, 10000);
    QVERIFY(!closeFailed);
    QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || stuck, 10000);
    QVERIFY2(!stuck, "the loop went on after its window had been closed");
    watch.stop();

    if (tableBehind) {
        QVERIFY(!TestSupport::ended());
        QCOMPARE(TestSupport::existingWindows(), QStringList{"Tablica"});
        QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
    } else {
        QVERIFY(TestSupport::ended());
        QCOMPARE(TestSupport::endStatus(), 0);
        QVERIFY(TestSupport::existingWindows().isEmpty());
        QTRY_VERIFY(TestSupport::openWindows().isEmpty());
    }
    // Nothing of the program is left on the screen: no popup, drag icon or tooltip.
    const auto nothingElseShown = [] {
        const QWidgetList tops = QApplication::topLevelWidgets();
        return std::none_of(tops.cbegin(), tops.cend(), [](QWidget *top) {
            return top->isVisible() && top->objectName() != QLatin1String("Tablica");
        });
    };
    QTRY_VERIFY(nothingElseShown());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

CHEMREF_TEST_MAIN(X11NestedTest)
#include "tst_x11_nested.moc"
