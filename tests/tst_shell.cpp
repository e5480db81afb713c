// The window shell: navigation from the welcome and help windows, the end of the program, the
// window registry, the designs of `start` and `Help` and the program icon.
#include "TestSupport.h"
#include "quiz/MenuWindow.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

using Step = std::function<void()>;
Q_DECLARE_METATYPE(Step)

namespace {

// The help text as the window's design gives it, line by line; the letters S, P, D and F are
// Latin capitals. Lines 13 and 14 differ from the design, whose sentence was wrong for this
// program: it said that the brighter cells hold a short description and the darker ones only
// the name, the oxidation states, the number and the mass, but every cell that opens a card
// (1 to 105) shows a description, and the dimmed cells 106 to 109 open none.
const QStringList designedHelpLines{
        QStringLiteral("Помощник!"),
        QStringLiteral("Спасибо за использование этой программы!"),
        QStringLiteral("Эта программа представляет из себя краткий "),
        QStringLiteral("справочник по химии и содержит в себе много "),
        QStringLiteral("полезной информации!"),
        QStringLiteral("Номер и название элемента можно увидеть, наведя "),
        QStringLiteral("на символ курсор, чтобы вызвать информацию об "),
        QStringLiteral("элементе, кликните на его символ."),
        QStringLiteral("Жёлтая ячейка - S-элемент."),
        QStringLiteral("Зелёный - P-элемент."),
        QStringLiteral("Красная - D-элемент."),
        QStringLiteral("Тёмно-бирюзовый - F-элемент."),
        QStringLiteral("Каждая ячейка, кроме тусклых, содержит краткое описание "),
        QStringLiteral("элемента, его название, степень "),
        QStringLiteral("окисления, атомный номер и массу."),
        QStringLiteral("Тест всего один, возможно появятся ещё, но "),
        QStringLiteral("попозже."),
        QStringLiteral("Для этой версии помощь закончена!"),
};

// Client areas in logical pixels: twips / 15, edges rounded.
const QRect startDesign(233, 206, 312, 201);
const QRect helpDesign(230, 173, 312, 167);

// Every window object of the program that still exists, registered or not.
int programWindowObjects(const QString &name)
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ProgramWindow *>(w) && w->objectName() == name)
            ++count;
    }
    return count;
}

// A close from the window's frame: the platform's close request, delivered as a spontaneous
// close event, as the close box sends it.
void frameClose(QWidget *window)
{
    QVERIFY(window && window->windowHandle());
    window->windowHandle()->close();
}

// "window/control" clicks a button of a visible window, "window/frame" closes it from its frame.
void runStep(const QString &step)
{
    const QStringList parts = step.split(u'/');
    QCOMPARE(parts.size(), 2);
    ProgramWindow *window = TestSupport::windowNamed(parts[0]);
    QVERIFY2(window && window->isVisible(), qPrintable(step));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (parts[1] == QLatin1String("frame"))
        frameClose(window);
    else
        TestSupport::click(TestSupport::control<QAbstractButton>(window, parts[1]));
}

// Runs an action as one event handler of the event loop, so that the end-of-program check
// follows it as it follows a click.
void runAsHandler(const Step &action)
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        action();
        ran = true;
    });
    QTRY_VERIFY(ran);
}

// Records, at every show of a program window, the other program windows on screen.
class ShowWatcher : public QObject
{
public:
    QStringList overlaps;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *shown = qobject_cast<ProgramWindow *>(watched);
        if (event->type() == QEvent::Show && shown) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != shown && qobject_cast<ProgramWindow *>(w) && w->isVisible())
                    overlaps << shown->objectName() + QLatin1String(" over ") + w->objectName();
            }
        }
        return false;
    }
};

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void endOfProgram_data();
    void endOfProgram();
    void createOnFirstUseIsHidden();
    void closeOfAnAbsentWindowCreatesNothing();
    void atMostOneInstance();
    void reopenGivesTheDesign();
    void showOfAVisibleWindowChangesNothing();

    void tabRing_data();
    void tabRing();
    void tooltipsAndPointers_data();
    void tooltipsAndPointers();
    void helpText();
    void helpBox();
    void designUnitsToPixels_data();
    void designUnitsToPixels();
    void fullBoxTakesNoMore_data();
    void fullBoxTakesNoMore();
    void captionsAndIcons_data();
    void captionsAndIcons();
};

void ShellTest::init()
{
    TestSupport::reset();
}

void ShellTest::cleanup()
{
    TestSupport::reset();
    QToolTip::hideText();
}

void ShellTest::navigation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("screen");
    QTest::addColumn<bool>("ended");

    QTest::newRow("start, Запустить справочник!")
            << QStringList{"start/Комманда1"} << QStringList{"Tablica"} << false;
    QTest::newRow("start, Тесты") << QStringList{"start/Test"} << QStringList{"Menu"} << false;
    QTest::newRow("start, Помощь!")
            << QStringList{"start/Комманда3"} << QStringList{"Help"} << false;
    QTest::newRow("start, Выход!") << QStringList{"start/Комманда2"} << QStringList{} << true;
    QTest::newRow("start, close box") << QStringList{"start/frame"} << QStringList{} << true;
    QTest::newRow("Help, Выход") << QStringList{"start/Комманда3", "Help/Комманда1"}
                                 << QStringList{"start"} << false;
    QTest::newRow("Help, close box")
            << QStringList{"start/Комманда3", "Help/frame"} << QStringList{} << true;
    QTest::newRow("Help and back twice, then Выход!")
            << QStringList{"start/Комманда3", "Help/Комманда1", "start/Комманда3", "Help/Комманда1",
                           "start/Комманда2"}
            << QStringList{} << true;
    QTest::newRow("table and back, then Помощь!")
            << QStringList{"start/Комманда1", "Tablica/End", "start/Комманда3"}
            << QStringList{"Help"} << false;
    QTest::newRow("menu and back, then close box")
            << QStringList{"start/Test", "Menu/end", "start/frame"} << QStringList{} << true;
}

void ShellTest::navigation()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, screen);
    QFETCH(bool, ended);

    ShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    WindowRegistry::show<StartWindow>();
    QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
    for (const QString &step : steps) {
        QVERIFY2(!TestSupport::ended(), qPrintable(step));
        runStep(step);
        if (QTest::currentTestFailed())
            return;
    }
    qApp->removeEventFilter(&watcher);

    QCOMPARE(TestSupport::openWindows(), screen);
    QCOMPARE(TestSupport::ended(), ended);
    // Each exit takes its own window off the screen before the next window comes up.
    QCOMPARE(watcher.overlaps, QStringList());
    if (ended) {
        QCOMPARE(TestSupport::endStatus(), 0);
        QVERIFY(WindowRegistry::isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *name : {"start", "Help", "Tablica", "Menu"})
            QCOMPARE(programWindowObjects(name), 0);
    }
}

void ShellTest::endOfProgram_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("handler");
    QTest::addColumn<bool>("ended");

    const Step nothing = [] {
    };
    const Step startShown = [] {
        WindowRegistry::show<StartWindow>();
    };
    const Step startAndHiddenHelp = [] {
        WindowRegistry::show<StartWindow>();
        WindowRegistry::window<HelpWindow>();
    };
    const Step closeStartFromFrame = [] {
        frameClose(WindowRegistry::find<StartWindow>());
    };

    QTest::newRow("frame close of the last window") << startShown << closeStartFromFrame << true;
    QTest::newRow("frame close while a hidden window exists")
            << startAndHiddenHelp << closeStartFromFrame << false;
    QTest::newRow("handler closes the last window")
            << startShown << Step([] { WindowRegistry::close<StartWindow>(); }) << true;
    QTest::newRow("handler closes the last window, then shows another") << startShown << Step([] {
        WindowRegistry::close<StartWindow>();
        // No window exists now; the check waits until the handler has returned.
        QVERIFY(WindowRegistry::isEmpty());
        QVERIFY(!TestSupport::ended());
        WindowRegistry::show<HelpWindow>();
    }) << false;
    QTest::newRow("handler closes the last window, then creates one hidden")
            << startShown << Step([] {
                   WindowRegistry::close<StartWindow>();
                   WindowRegistry::window<HelpWindow>();
               })
            << false;
    QTest::newRow("a hidden window alone keeps the program")
            << Step([] { WindowRegistry::window<HelpWindow>(); }) << nothing << false;
    QTest::newRow("the program closes the last, hidden, window")
            << Step([] { WindowRegistry::window<HelpWindow>(); })
            << Step([] { WindowRegistry::close<HelpWindow>(); }) << true;
    // The program ends once: whatever comes after its end ends nothing again.
    QTest::newRow("an error report after the end") << startShown << Step([] {
        WindowRegistry::close<StartWindow>();
        WindowRegistry::checkEnd();
        ErrorReport::run([] { throw std::runtime_error("after the end"); });
    }) << true;
    QTest::newRow("the last window closed from its frame and by the program in one event")
            << startShown << Step([] {
                   frameClose(WindowRegistry::find<StartWindow>());
                   WindowRegistry::close<StartWindow>();
                   WindowRegistry::endProgram(0);
               })
            << true;
    QTest::newRow("no check before any window exists") << nothing << nothing << false;
    QTest::newRow("closing absent windows before any exists") << nothing << Step([] {
        WindowRegistry::close<StartWindow>();
        WindowRegistry::close<ElementWindow>();
    }) << false;
}

void ShellTest::endOfProgram()
{
    QFETCH(Step, before);
    QFETCH(Step, handler);
    QFETCH(bool, ended);

    before();
    runAsHandler(handler);
    if (QTest::currentTestFailed())
        return;
    // One more event, which a running program would get anyway.
    QEvent nudge(QEvent::User);
    QCoreApplication::sendEvent(qApp, &nudge);
    QCOMPARE(TestSupport::ended(), ended);
    QCOMPARE(TestSupport::exitStatuses(), ended ? QList<int>{0} : QList<int>());
    if (ended) {
        QCOMPARE(TestSupport::endStatus(), 0);
        QVERIFY(WindowRegistry::isEmpty());
    }
}

void ShellTest::createOnFirstUseIsHidden()
{
    WindowRegistry::show<StartWindow>();
    QVERIFY(!WindowRegistry::find<HelpWindow>());

    HelpWindow *help = WindowRegistry::window<HelpWindow>();
    QVERIFY(help);
    QVERIFY(!help->isVisible());
    QCOMPARE(WindowRegistry::find<HelpWindow>(), help);
    QCOMPARE(WindowRegistry::window<HelpWindow>(), help);
    QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
    // Built from its design, though not on screen.
    QCOMPARE(help->geometry(), helpDesign);
    QCOMPARE(TestSupport::control<QPlainTextEdit>(help, "Текст1")->toPlainText(),
             designedHelpLines.join(u'\n') + u'\n');

    // The show makes that same instance visible.
    QCOMPARE(WindowRegistry::show<HelpWindow>(), help);
    QVERIFY(help->isVisible());
}

void ShellTest::closeOfAnAbsentWindowCreatesNothing()
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    WindowRegistry::close<HelpWindow>();
    WindowRegistry::close<ElementWindow>();
    WindowRegistry::close<TablicaWindow>();
    QVERIFY(!WindowRegistry::find<HelpWindow>());
    QVERIFY(!WindowRegistry::find<ElementWindow>());
    QVERIFY(!WindowRegistry::find<TablicaWindow>());
    QCOMPARE(programWindowObjects("Help"), 0);
    QCOMPARE(WindowRegistry::find<StartWindow>(), start);
    QVERIFY(start->isVisible());
    QVERIFY(!TestSupport::ended());
}

void ShellTest::atMostOneInstance()
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QCOMPARE(WindowRegistry::show<StartWindow>(), start);
    QCOMPARE(WindowRegistry::window<StartWindow>(), start);
    QCOMPARE(programWindowObjects("start"), 1);

    // Through Help and back: the old instance goes, the new one is the only one.
    QPointer<StartWindow> old = start;
    TestSupport::click(TestSupport::control(start, "Комманда3"));
    TestSupport::click(TestSupport::control(WindowRegistry::find<HelpWindow>(), "Комманда1"));
    QTRY_VERIFY(old.isNull());
    QVERIFY(WindowRegistry::find<StartWindow>());
    QCOMPARE(programWindowObjects("start"), 1);
    QCOMPARE(programWindowObjects("Help"), 0);
}

void ShellTest::reopenGivesTheDesign()
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    QCOMPARE(start->geometry(), startDesign);
    // The user moves and resizes the window, then leaves for the help.
    start->setGeometry(400, 300, 500, 350);
    QCOMPARE(start->geometry(), QRect(400, 300, 500, 350));
    TestSupport::click(TestSupport::control(start, "Комманда3"));

    HelpWindow *help = WindowRegistry::find<HelpWindow>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->geometry(), helpDesign);
    auto *box = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    QVERIFY(box);
    box->moveCursor(QTextCursor::Start);
    QTest::keyClicks(box, QStringLiteral("typed "));
    QVERIFY(box->toPlainText().startsWith(QStringLiteral("typed Помощник!")));
    help->setGeometry(50, 60, 600, 400);

    TestSupport::click(TestSupport::control(help, "Комманда1"));
    start = WindowRegistry::find<StartWindow>();
    QVERIFY(start && start->isVisible());
    QCOMPARE(start->geometry(), startDesign);
    TestSupport::click(TestSupport::control(start, "Комманда3"));

    help = WindowRegistry::find<HelpWindow>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->geometry(), helpDesign);
    QCOMPARE(TestSupport::control<QPlainTextEdit>(help, "Текст1")->toPlainText(),
             designedHelpLines.join(u'\n') + u'\n');
    QCOMPARE(help->focusWidget(), TestSupport::control(help, "Текст1"));
}

void ShellTest::showOfAVisibleWindowChangesNothing()
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    start->setGeometry(300, 250, 400, 260);
    QTest::keyClick(start->focusWidget(), Qt::Key_Tab);
    QCOMPARE(start->focusWidget(), TestSupport::control(start, "Комманда2"));

    // A second window takes the activation; a show of the first brings it back.
    HelpWindow *help = WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *box = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    box->setPlainText(QStringLiteral("изменено"));

    QCOMPARE(WindowRegistry::show<StartWindow>(), start);
    QVERIFY(QTest::qWaitForWindowActive(start));
    QVERIFY(!help->isActiveWindow());
    QCOMPARE(start->geometry(), QRect(300, 250, 400, 260));
    QCOMPARE(start->focusWidget(), TestSupport::control(start, "Комманда2"));

    QCOMPARE(WindowRegistry::show<HelpWindow>(), help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(box->toPlainText(), QStringLiteral("изменено"));
    QCOMPARE(help->geometry(), helpDesign);
    QCOMPARE(programWindowObjects("start"), 1);
    QCOMPARE(programWindowObjects("Help"), 1);
}

void ShellTest::tabRing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("ring");

    QTest::newRow("start") << "start"
                           << QStringList{"Комманда1", "Комманда2", "Комманда3", "Test",
                                          "Комманда1"};
    QTest::newRow("Help") << "Help" << QStringList{"Текст1", "Комманда1", "Текст1"};
}

void ShellTest::tabRing()
{
    QFETCH(QString, window);
    QFETCH(QStringList, ring);

    ProgramWindow *w = window == QLatin1String("start")
            ? static_cast<ProgramWindow *>(WindowRegistry::show<StartWindow>())
            : WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowActive(w));

    QCOMPARE(QApplication::focusWidget(), TestSupport::control(w, ring.first()));
    for (qsizetype i = 1; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget()
                         && QApplication::focusWidget()->objectName() == ring[i],
                 qPrintable(QStringLiteral("Tab %1: focus on %2, expected %3")
                                    .arg(i)
                                    .arg(QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName()
                                                 : QStringLiteral("nothing"),
                                         ring[i])));
    }
    // Tabbing moves the focus only: the help text is as it was.
    if (auto *box = w->findChild<QPlainTextEdit *>())
        QCOMPARE(box->toPlainText(), designedHelpLines.join(u'\n') + u'\n');
}

void ShellTest::tooltipsAndPointers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<Qt::CursorShape>("pointer");

    QTest::newRow("start, Запустить справочник!") << "start"
                                                  << "Комманда1"
                                                  << "Ну что, начнём?" << Qt::BusyCursor;
    QTest::newRow("start, Тесты") << "start"
                                  << "Test"
                                  << "Протестируетесь?" << Qt::BusyCursor;
    QTest::newRow("start, Помощь!") << "start"
                                    << "Комманда3"
                                    << "Что не понимаете?" << Qt::WhatsThisCursor;
    QTest::newRow("start, Выход!") << "start"
                                   << "Комманда2"
                                   << "Пока-пока!" << Qt::WaitCursor;
    QTest::newRow("start, outside the buttons") << "start"
                                                << ""
                                                << "" << Qt::ArrowCursor;
    QTest::newRow("Help, Выход") << "Help"
                                 << "Комманда1"
                                 << "Выход в главное меню!" << Qt::ArrowCursor;
    QTest::newRow("Help, text box") << "Help"
                                    << "Текст1"
                                    << "" << Qt::IBeamCursor;
    QTest::newRow("Help, outside the controls") << "Help"
                                                << ""
                                                << "" << Qt::ArrowCursor;
}

void ShellTest::tooltipsAndPointers()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, tooltip);
    QFETCH(Qt::CursorShape, pointer);

    ProgramWindow *w = window == QLatin1String("start")
            ? static_cast<ProgramWindow *>(WindowRegistry::show<StartWindow>())
            : WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWidget *target = control.isEmpty() ? w : TestSupport::control(w, control);
    QVERIFY(target);
    // Over a text box the pointer and the tooltip belong to its viewport.
    if (auto *box = qobject_cast<QPlainTextEdit *>(target))
        target = box->viewport();

    QCOMPARE(target->cursor().shape(), pointer);

    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint at = target->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, target->mapToGlobal(at));
    // A tooltip raises itself, which the offscreen platform reports.
    if (!tooltip.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QCoreApplication::sendEvent(target, &hover);
    if (tooltip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(QToolTip::text().isEmpty());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
    }
}

void ShellTest::helpText()
{
    QString designed;
    for (const QString &line : designedHelpLines)
        designed += line + QLatin1String("\r\n");
    QCOMPARE(designedHelpLines.size(), 18);
    QCOMPARE(designed.size(), 618); // the design's 623, less five for the mended sentence
    const QList<int> blankAtEnd{3, 4, 6, 7, 13, 14, 16};
    for (int n = 1; n <= 18; ++n)
        QCOMPARE(designedHelpLines[n - 1].endsWith(u' '), blankAtEnd.contains(n));

    const QString text = HelpWindow::helpText();
    // Compared line by line first, so that a difference names its line.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 19);
    for (int n = 0; n < 18; ++n)
        QCOMPARE(lines[n], designedHelpLines[n]);
    QCOMPARE(lines.last(), QString());
    QCOMPARE(text, designed);
    for (const QChar c : QStringLiteral("SPDF"))
        QVERIFY(text.contains(c));
}

void ShellTest::helpBox()
{
    HelpWindow *help = WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *box = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(8, 8, 297, 129));

    // All 18 lines in order, and the empty line after the last break.
    const QTextDocument *document = box->document();
    QCOMPARE(document->blockCount(), 19);
    for (int n = 0; n < 18; ++n)
        QCOMPARE(document->findBlockByNumber(n).text(), designedHelpLines[n]);
    QCOMPARE(document->findBlockByNumber(18).text(), QString());

    // Scrolls vertically, always with its scroll bar, never sideways: long lines wrap.
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(box->verticalScrollBar()->isVisible());
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // A line longer than the box, typed at the end, goes onto further lines.
    auto *documentLayout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    QVERIFY(documentLayout);
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(designedHelpLines.mid(2, 5).join(QString()));
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    const int width = box->viewport()->width();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        documentLayout->ensureBlockLayout(block);
        QTextLayout *layout = block.layout();
        QVERIFY(layout);
        for (int i = 0; i < layout->lineCount(); ++i)
            QVERIFY2(layout->lineAt(i).naturalTextWidth() <= width, qPrintable(block.text()));
    }
    QVERIFY(document->lastBlock().layout()->lineCount() > 1);
    box->setPlainText(HelpWindow::helpText());

    // Editable: the caret goes in and typing changes the text.
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isReadOnly());
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("more"));
    QVERIFY(box->toPlainText().endsWith(QStringLiteral("закончена!\nmore")));
}

void ShellTest::designUnitsToPixels_data()
{
    QTest::addColumn<QRect>("twips"); // left, top, width and height as a design gives them
    QTest::addColumn<QRect>("pixels");

    QTest::newRow("whole pixels") << QRect(3495, 3090, 4680, 3015) << QRect(233, 206, 312, 201);
    // The edges are rounded, not the sizes: a place that a size of its own would round away,
    // or round up.
    QTest::newRow("edges either side of a pixel's half") << QRect(7, 7, 7, 7) << QRect(0, 0, 1, 1);
    QTest::newRow("both edges past a pixel's half") << QRect(8, 8, 14, 14) << QRect(1, 1, 0, 0);
    QTest::newRow("a narrow place after whole pixels") << QRect(15, 22, 7, 15) << QRect(1, 1, 0, 1);
}

void ShellTest::designUnitsToPixels()
{
    QFETCH(QRect, twips);
    QFETCH(QRect, pixels);
    QCOMPARE(Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()), pixels);
}

namespace {

enum class Input { Paste, Key, Return, InputMethod };

// A text box of the program, on screen: a window's multi-line box, or a table cell's line edit.
QWidget *openTextBox(const QString &where)
{
    if (where == QLatin1String("Tablica/q8")) {
        TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
        return table->cell(8)->lineEdit();
    }
    ProgramWindow *window = where == QLatin1String("Element/inf")
            ? static_cast<ProgramWindow *>(WindowRegistry::show<ElementWindow>())
            : WindowRegistry::show<HelpWindow>();
    return TestSupport::control(window, where.section(u'/', 1));
}

QString textIn(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
}

// Fills the box with a letter up to its limit less room, the caret at the end and the last
// selected letters selected.
void fill(QWidget *box, int length, int selected)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(QString(length, u'a'));
        line->setSelection(length, -selected);
        return;
    }
    auto *edit = qobject_cast<QPlainTextEdit *>(box);
    edit->setPlainText(QString(length, u'a'));
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
    edit->setTextCursor(cursor);
}

} // namespace

Q_DECLARE_METATYPE(Input)

void ShellTest::fullBoxTakesNoMore_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("room"); // characters left below the limit
    QTest::addColumn<int>("selected"); // letters selected at the end
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inserted"); // what ends the box afterwards

    const QString help = QStringLiteral("Help/Текст1");
    const QString card = QStringLiteral("Element/inf");
    const QString cell = QStringLiteral("Tablica/q8");
    const QString pair = QStringLiteral("\U0001F600"); // one character, two UTF-16 units
    const QString none;

    QTest::newRow("help text, paste into a full box")
            << help << 0 << 0 << Input::Paste << "жжж" << none;
    QTest::newRow("help text, paste over a selection of a full box")
            << help << 0 << 2 << Input::Paste << "жжжж"
            << "жж";
    QTest::newRow("help text, paste that would split a character pair")
            << help << 4 << 0 << Input::Paste << "ж" + pair + pair << "ж" + pair;
    QTest::newRow("help text, paste with room for half a pair")
            << help << 2 << 0 << Input::Paste << "ж" + pair << "ж";
    QTest::newRow("help text, typed key into a full box")
            << help << 0 << 0 << Input::Key << "ж" << none;
    QTest::newRow("help text, typed key with room for it") << help << 1 << 0 << Input::Key << "ж"
                                                           << "ж";
    QTest::newRow("help text, typed key over a selection of a full box")
            << help << 0 << 1 << Input::Key << "ж"
            << "ж";
    QTest::newRow("help text, typed character pair with room for half")
            << help << 1 << 0 << Input::Key << pair << none;
    QTest::newRow("help text, Return into a full box")
            << help << 0 << 0 << Input::Return << "\r" << none;
    QTest::newRow("help text, input method text into a full box")
            << help << 0 << 0 << Input::InputMethod << "жжж" << none;
    QTest::newRow("help text, input method text cut to the room")
            << help << 2 << 0 << Input::InputMethod << "жжж"
            << "жж";
    QTest::newRow("help text, input method text with room for half a pair")
            << help << 2 << 0 << Input::InputMethod << "ж" + pair << "ж";
    QTest::newRow("card description, typed key into a full box")
            << card << 0 << 0 << Input::Key << "ж" << none;
    QTest::newRow("card description, input method text into a full box")
            << card << 0 << 0 << Input::InputMethod << "ж" << none;
    QTest::newRow("table cell, typed key into a full box")
            << cell << 0 << 0 << Input::Key << "ж" << none;
    QTest::newRow("table cell, input method text into a full box")
            << cell << 0 << 0 << Input::InputMethod << "ж" << none;
    QTest::newRow("table cell, paste over a selection of a full box")
            << cell << 0 << 2 << Input::Paste << "жжжж"
            << "жж";
}

void ShellTest::fullBoxTakesNoMore()
{
    QFETCH(QString, box);
    QFETCH(int, room);
    QFETCH(int, selected);
    QFETCH(Input, input);
    QFETCH(QString, text);
    QFETCH(QString, inserted);

    // As many characters as a line edit holds.
    constexpr int most = 32767;
    QWidget *target = openTextBox(box);
    QVERIFY(target);
    QVERIFY(QTest::qWaitForWindowExposed(target->window()));
    target->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    fill(target, most - room, selected);

    switch (input) {
    case Input::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case Input::Key:
    case Input::Return: {
        // One key whose text may be a character pair, which QTest would type as two keys.
        const int key = input == Input::Return ? Qt::Key_Return : Qt::Key_A;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        break;
    }
    case Input::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        break;
    }
    }
    const QString after = textIn(target);
    QVERIFY2(after.size() <= most, qPrintable(QString::number(after.size())));
    QCOMPARE(after.size(), most - room - selected + inserted.size());
    QCOMPARE(after.right(inserted.size() + 1), QString(u'a' + inserted));
    QVERIFY(!TestSupport::ended());
}

void ShellTest::captionsAndIcons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hasIcon");

    QTest::newRow("start") << "start"
                           << "Добро пожаловать!" << true;
    QTest::newRow("Help") << "Help"
                          << "Помощь!" << true;
    QTest::newRow("Tablica") << "Tablica"
                             << "" << true;
    QTest::newRow("Element") << "Element"
                             << "Элемент!" << false;
    QTest::newRow("Menu") << "Menu"
                          << "Меню" << true;
    QTest::newRow("Test") << "Test"
                          << "Тест" << true;
    QTest::newRow("result") << "result"
                            << "Результат" << true;
}

void ShellTest::captionsAndIcons()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, hasIcon);

    ProgramWindow *w = TestSupport::createNamed(window);
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    // An empty caption bar may hold a blank, which keeps the desktop from filling in a name.
    if (caption.isEmpty())
        QVERIFY2(w->windowTitle().trimmed().isEmpty(), qPrintable(w->windowTitle()));
    else
        QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    QVERIFY(!w->parentWidget());
    QCOMPARE(w->windowModality(), Qt::NonModal);

    const QIcon icon = w->windowIcon();
    if (!hasIcon) {
        QVERIFY(icon.isNull());
        return;
    }
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
    const QImage image
            = icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(48, 48));
    // The program carries the icon as pixels made from the installed file at build time.
    QCOMPARE(image,
             QImage(QStringLiteral(CHEMREF_SOURCE_DIR "/resources/icon.png"))
                     .convertToFormat(QImage::Format_ARGB32));

    const QRgb blue = qRgba(0, 0, 255, 255);
    int bluePixels = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            QVERIFY2(pixel == blue,
                     qPrintable(QStringLiteral("pixel %1,%2 is #%3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel, 8, 16, QLatin1Char('0'))));
            ++bluePixels;
        }
    }
    // A diagonal cross: centre and corners blue, the middles of the edges transparent.
    for (const QPoint p : {QPoint(23, 23), QPoint(24, 24), QPoint(0, 0), QPoint(47, 0),
                           QPoint(0, 47), QPoint(47, 47)})
        QVERIFY2(image.pixel(p) == blue, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint p : {QPoint(24, 0), QPoint(0, 24), QPoint(47, 24), QPoint(24, 47)})
        QVERIFY2(qAlpha(image.pixel(p)) == 0,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // Two bars about ten pixels wide: neither a thin outline nor a filled square.
    QVERIFY2(bluePixels > 500 && bluePixels < 1300, qPrintable(QString::number(bluePixels)));
}

CHEMREF_TEST_MAIN(ShellTest)

#include "tst_shell.moc"
