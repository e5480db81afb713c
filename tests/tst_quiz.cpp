// The quiz as a pupil meets it: the test menu, the ten questions, the result, every way in and
// out of the three windows, and the errors that stop the program.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "quiz/MenuWindow.h"
#include "quiz/QuizBank.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "shell/Module.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"
#include "widgets/GraphicButton.h"
#include "widgets/ProgramIcon.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <climits>

namespace {

// The topic is the caption of the menu's t1 button. checkScreen() expects the same text on Tema
// for as long as a question is on screen.
const QString topic = QStringLiteral("Основные понятия и законы химии");
// The right answer of each question, 1 to 10.
const QString rightAnswers = QStringLiteral("DDACCABDCD");
// Captions of the design that a run replaces before the pupil can see them.
const QStringList placeholders{QStringLiteral("Тема"), QStringLiteral("Вопрос"),
                               QStringLiteral("Комманда2")};
// Marks a column of errors_data() that leaves a counter alone. It lies outside the range of
// qint16, so it cannot be mistaken for a value to store, as 0 or -1 could be: both are real test
// values there.
constexpr int keep = INT_MIN;

// 15 twips make a pixel; edges are converted, so that touching neighbours still touch.
int px(int twips)
{
    // The divisor is 15.0 because an integer division would cut the fraction off before qRound
    // could see it: 100 twips are 6.67 pixels and give 7, not 6. The measures used in the tables
    // below all divide by 15 exactly.
    return qRound(twips / 15.0);
}
QRect pixels(int left, int top, int width, int height)
{
    // The width is the difference of two converted edges, never a converted width. For left 20 and
    // width 20 the edges are 1 and 3, so the width is 2. px(20) alone would give 1 and leave a gap
    // before a neighbour that starts at 40.
    return QRect(px(left), px(top), px(left + width) - px(left), px(top + height) - px(top));
}

// Looks the control up afresh on each call. Windows are destroyed as a run moves on, so a pointer
// kept from an earlier step could dangle.
GraphicButton *button(const QString &window, const QString &name)
{
    return TestSupport::control<GraphicButton>(TestSupport::windowNamed(window), name);
}

QString caption(const QString &window, const QString &name)
{
    // A missing control gives a text that no design uses, so the comparison in the test fails with
    // a readable message where a null pointer would crash the run.
    GraphicButton *b = button(window, name);
    return b ? b->text() : QStringLiteral("(missing)");
}

// Answer clicks for a string of letters, "DDA..." for ansD, ansD, ansA...
QStringList answers(const QString &letters)
{
    QStringList steps;
    for (QChar letter : letters)
        steps << QStringLiteral("Test.ans") + letter;
    // An empty string gives an empty list. The tests rely on this for question 1, which is reached
    // with no answers at all.
    return steps;
}

// The paths are written for a program that has just shown the welcome window, so startProgram()
// has to run before them.
const QStringList toMenu{QStringLiteral("start.Test")};
const QStringList toTest{QStringLiteral("start.Test"), QStringLiteral("Menu.t1")};
// Built from toTest, answers() and rightAnswers, so it must stay below them: constants of one
// source file are initialised in the order they are written. It comes to twelve clicks, two to
// open the quiz and ten right answers.
const QStringList toResult = toTest + answers(rightAnswers);

// Remembers every placeholder caption that a quiz window carried when it came on screen.
class ShowWatcher : public QObject
{
public:
    // Entries look like "Test.ansA=Комманда2". init() empties the list before each data row and
    // checkScreen() demands that it is still empty, so an entry belongs to the row that is
    // running.
    QStringList seen;

protected:
    // Installed on the application object, the filter gets an event before the widget it is meant
    // for. The captions are therefore read before the window's own handling of the show event
    // could still change them.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Buttons and other objects get show events as well; the cast gives null for them and
            // they are passed over.
            auto *w = qobject_cast<ProgramWindow *>(watched);
            // Only these two windows have placeholder captions in their design, as the rows of
            // controlDesign_data() show.
            if (w && (w->windowId() == WindowId::Test || w->windowId() == WindowId::Result)) {
                for (GraphicButton *b : w->findChildren<GraphicButton *>()) {
                    if (placeholders.contains(b->text()))
                        seen << w->objectName() + QLatin1Char('.') + b->objectName() + u'='
                                        + b->text();
                }
            }
        }
        // The filter only watches. Returning true would swallow the event, and the windows would
        // never handle being shown.
        return false;
    }
};
// Null until initTestCase() creates it, which is why checkScreen() asks before using it.
ShowWatcher *watcher = nullptr;

// What a visible question window must show between two clicks: the topic, and question
// QuestionNo of the bank with its four answers; no window shows a design placeholder.
void checkScreen()
{
    // This loop reads the captions as they stand after the step, while the watcher below reports
    // those that were there at the moment of showing, even if they were replaced straight
    // afterwards.
    for (const QString &name : TestSupport::openWindows()) {
        for (GraphicButton *b : TestSupport::windowNamed(name)->findChildren<GraphicButton *>()) {
            if (name == QLatin1String("Test") || name == QLatin1String("result"))
                QVERIFY2(!placeholders.contains(b->text()),
                         qPrintable(name + u'.' + b->objectName() + u'=' + b->text()));
        }
    }
    if (watcher)
        QVERIFY2(watcher->seen.isEmpty(), qPrintable(watcher->seen.join(u' ')));

    auto *test = WindowRegistry::find<TestWindow>();
    // With no question window on screen there is nothing to compare. This also keeps the range
    // check below from running once the result is open and QuestionNo has reached 11.
    if (!test || !test->isVisible())
        return;
    const int n = Module::QuestionNo;
    // Checked before n is used as an index into the bank, whose questions stand in slots 1 to 10.
    QVERIFY2(n >= 1 && n <= 10, qPrintable(QString::number(n)));
    QCOMPARE(test->tema()->text(), topic);
    QCOMPARE(test->vopros()->text(), Module::QuestionText.at(n));
    // Control and table are matched by letter, not by place: ansC sits at the top right, next to
    // ansA.
    QCOMPARE(test->ansA()->text(), Module::AnswerA.at(n));
    QCOMPARE(test->ansB()->text(), Module::AnswerB.at(n));
    QCOMPARE(test->ansC()->text(), Module::AnswerC.at(n));
    QCOMPARE(test->ansD()->text(), Module::AnswerD.at(n));
}

// One user action: "window.control" clicks a control of a visible window, "window:frame" closes
// the window from its frame. Afterwards control returns to the event loop.
void perform(const QString &step)
{
    // "Menu:frame" is split at the colon and "Test.ansA" at the full stop; the part before the
    // separator is the window's name in both forms.
    const bool frame = step.endsWith(QLatin1String(":frame"));
    const QString windowName = step.section(frame ? u':' : u'.', 0, 0);
    ProgramWindow *w = TestSupport::windowNamed(windowName);
    // A window that exists but is hidden is refused too, since a pupil could not click on it.
    QVERIFY2(w && w->isVisible(), qPrintable(step + QStringLiteral(": window not on screen")));
    if (frame) {
        // A widget has a native window only once it has been created on the platform, and the
        // close request below goes to that native window.
        QVERIFY(w->windowHandle());
        // The platform's close request, as the close box or Alt+F4 sends it.
        w->windowHandle()->close();
    } else {
        QWidget *control = TestSupport::control(w, step.section(u'.', 1));
        QVERIFY2(control, qPrintable(step));
        TestSupport::click(control);
    }
    // Windows closed with deleteLater() are destroyed here. Without this they could outlive the
    // step, and the checks that follow would look at objects about to vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checkScreen();
}

// Plays the steps in order and stops at the first that fails, because later steps assume the
// window that the failed one should have opened.
void performAll(const QStringList &steps)
{
    for (const QString &step : steps) {
        perform(step);
        // A failed QVERIFY returns only from the function it stands in, here perform() or
        // checkScreen(), so the loop has to ask for the test's state itself.
        if (QTest::currentTestFailed()) {
            qWarning("failed at step %s", qPrintable(step));
            return;
        }
    }
}

// Common start of the runs. The check that "start" is the only open window makes sure that nothing
// is left from the previous row.
void startProgram()
{
    WindowRegistry::show<StartWindow>();
    QCOMPARE(TestSupport::openWindows(), QStringList{QStringLiteral("start")});
}

// Copies everything a click could change, so that labelsDoNothing() can compare the state before
// and after.
struct Snapshot
{
    QStringList open;
    // One entry for each window identifier, null where the window does not exist. Comparing
    // addresses shows up a window that was closed and replaced by a new one with the same
    // captions. The pointers are only compared, never followed later.
    QList<ProgramWindow *> instances;
    QStringList captions;
    qint16 questionNo;
    qint16 score;

    static Snapshot take()
    {
        // The values follow the order in which the members are declared; the two empty braces are
        // the lists that the loop fills.
        Snapshot s{TestSupport::openWindows(), {}, {}, Module::QuestionNo, Module::Score};
        for (int i = 0; i < windowCount; ++i) {
            ProgramWindow *w = WindowRegistry::instance(WindowId(i));
            // Asks for instances rather than open windows, so that the captions of a hidden window
            // count as well.
            s.instances << w;
            if (w) {
                for (GraphicButton *b : w->findChildren<GraphicButton *>())
                    s.captions << w->objectName() + u'.' + b->objectName() + u'=' + b->text();
            }
        }
        return s;
    }
};

} // namespace

// Steps are written as text and played by perform(), so every click is followed by the checks of
// checkScreen(). The counters and the bank are static members of Module and outlive the windows,
// so init() sets the counters back for each data row, and a test that needs other values stores
// them after its run has started.
class QuizTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowDesign_data();
    void windowDesign();
    void controlDesign_data();
    void controlDesign();
    void firstFocusAndTabOrder_data();
    void firstFocusAndTabOrder();
    void captionsFit_data();
    void captionsFit();
    void tooLongCaptionDoesNotFit();

    void navigation_data();
    void navigation();
    void scoring_data();
    void scoring();
    void scoreNearTheLimit_data();
    void scoreNearTheLimit();
    void abandonAndStartAgain_data();
    void abandonAndStartAgain();
    void secondRunShowsOnlyItsOwnScore_data();
    void secondRunShowsOnlyItsOwnScore();
    void labelsDoNothing_data();
    void labelsDoNothing();

    void errors_data();
    void errors();
};

void QuizTest::initTestCase()
{
    watcher = new ShowWatcher;
    // Has to be in place before the first window is shown, or its show event would be missed.
    qApp->installEventFilter(watcher);
}

void QuizTest::init()
{
    TestSupport::reset();
    // Zero is no question of the quiz. A row may end with 11 or 32767 in a counter, and the next
    // one must not begin with that.
    Module::QuestionNo = 0;
    Module::Score = 0;
    // Emptied last, so that anything recorded while the windows were being reset is dropped as
    // well.
    watcher->seen.clear();
}

void QuizTest::cleanup()
{
    // Runs even when a check has ended the test function early, so leftover windows do not reach
    // the next row.
    TestSupport::reset();
}

void QuizTest::windowDesign_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QStringList>("controls");

    // The measures are twips: pixels(3450, 3210, 4680, 1695) gives a client area at 230,214 of 312
    // by 113 pixels.
    QTest::newRow("Menu") << "Menu"
                          << "Меню" << pixels(3450, 3210, 4680, 1695)
                          << QStringList{"t1", "Комманда1", "exit", "end"};
    QTest::newRow("Test") << "Test"
                          << "Тест" << pixels(3540, 2595, 4680, 3585)
                          << QStringList{"Tema", "vopros", "ansA", "ansC", "ansB", "ansD", "end"};
    QTest::newRow("result") << "result"
                            << "Результат" << pixels(4680, 3930, 2610, 1200)
                            << QStringList{"Комманда1", "pr", "Комманда3", "exit", "end"};
}

void QuizTest::windowDesign()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QRect, client);
    QFETCH(QStringList, controls);

    // The window is created but not shown, and no run has been started, so it is met exactly as
    // its design leaves it.
    ProgramWindow *w = TestSupport::createNamed(window);
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->geometry(), client);
    QVERIFY(w->isWindow());
    QVERIFY(!w->parentWidget());
    QVERIFY(!w->isModal());
    // Icons have no comparison of their own, so both are drawn at the same size and compared as
    // images.
    QCOMPARE(w->windowIcon().pixmap(48).toImage(), ProgramIcon::icon().pixmap(48).toImage());

    // Nothing but the designed buttons, each a graphical one.
    QStringList found;
    // The search goes through all levels of children, so a helper widget nested inside a button
    // would be found too.
    for (QWidget *child : w->findChildren<QWidget *>()) {
        found << child->objectName();
        QVERIFY2(qobject_cast<GraphicButton *>(child), qPrintable(child->objectName()));
    }
    // Both lists are sorted because only the set of controls matters here; firstFocusAndTabOrder()
    // checks their order.
    found.sort();
    controls.sort();
    QCOMPARE(found, controls);
}

void QuizTest::controlDesign_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("Menu t1") << "Menu"
                             << "t1"
                             << "Основные понятия и законы химии" << pixels(120, 120, 4455, 375)
                             << QColor("#C0C0FF") << "";
    QTest::newRow("Menu Комманда1")
            << "Menu"
            << "Комманда1"
            << "Тест пока всего один!" << pixels(120, 600, 4455, 495) << QColor("#C0C0FF") << "";
    QTest::newRow("Menu exit") << "Menu"
                               << "exit"
                               << "Выход из программы" << pixels(120, 1200, 1815, 375)
                               << QColor("#FFE0C0") << "Выход из программы!";
    QTest::newRow("Menu end") << "Menu"
                              << "end"
                              << "Выход" << pixels(3720, 1200, 855, 375) << QColor("#FFE0C0")
                              << "Выход в главное меню!";

    // The captions of Tema, vopros and the four answers are still placeholders in these rows,
    // since no question has been loaded when they are read.
    QTest::newRow("Test Tema") << "Test"
                               << "Tema"
                               << "Тема" << pixels(120, 120, 4455, 615) << QColor("#FFC0FF") << "";
    QTest::newRow("Test vopros") << "Test"
                                 << "vopros"
                                 << "Вопрос" << pixels(360, 840, 3975, 615) << QColor("#C0C0FF")
                                 << "";
    // The letters run down the columns: A above B on the left, C above D on the right. This one
    // lies at 24,104 and is 129 by 49 pixels; ansC begins at 160, 7 pixels after its right edge.
    QTest::newRow("Test ansA top left")
            << "Test"
            << "ansA"
            << "Комманда2" << pixels(360, 1560, 1935, 735) << QColor("#C0FFC0") << "";
    QTest::newRow("Test ansC top right")
            << "Test"
            << "ansC"
            << "Комманда2" << pixels(2400, 1560, 1935, 735) << QColor("#C0FFC0") << "";
    QTest::newRow("Test ansB bottom left")
            << "Test"
            << "ansB"
            << "Комманда2" << pixels(360, 2400, 1935, 735) << QColor("#C0FFC0") << "";
    QTest::newRow("Test ansD bottom right")
            << "Test"
            << "ansD"
            << "Комманда2" << pixels(2400, 2400, 1935, 735) << QColor("#C0FFC0") << "";
    QTest::newRow("Test end") << "Test"
                              << "end"
                              << "Выход" << pixels(3720, 3240, 855, 255) << QColor("#FFE0C0")
                              << "Отмена теста с дальнейшим возвратом в меню тестов!";

    QTest::newRow("result Комманда1")
            << "result"
            << "Комманда1"
            << "Ваш результат -" << pixels(120, 120, 1455, 375) << QColor("#C0FFC0") << "";
    // The three parts of the result line overlap by one pixel. Комманда1 ends at 105 and pr starts
    // at 104; pr ends at 137 and Комманда3 starts at 136.
    QTest::newRow("result pr") << "result"
                               << "pr"
                               << "Комманда2" << pixels(1560, 120, 495, 375) << QColor("#FFC0C0")
                               << "";
    QTest::newRow("result Комманда3")
            << "result"
            << "Комманда3"
            << "%" << pixels(2040, 120, 495, 375) << QColor("#C0FFC0") << "";
    QTest::newRow("result exit") << "result"
                                 << "exit"
                                 << "В главное меню" << pixels(120, 720, 1455, 375)
                                 << QColor("#FFE0C0") << "Выход в главное меню!";
    QTest::newRow("result end") << "result"
                                << "end"
                                << "Выход" << pixels(1680, 720, 855, 375) << QColor("#FFE0C0")
                                << "Выход в меню тестов!";
}

void QuizTest::controlDesign()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QColor, background);
    QFETCH(QString, tooltip);

    ProgramWindow *w = TestSupport::createNamed(window);
    QVERIFY(w);
    auto *b = qobject_cast<GraphicButton *>(TestSupport::control(w, control));
    QVERIFY2(b, "not a graphical button");
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), place);
    QCOMPARE(b->backgroundColor(), background);
    QCOMPARE(b->toolTip(), tooltip);
    QVERIFY(b->isEnabled());
    // isVisible() would be false for every control, as the window itself is hidden. isVisibleTo()
    // tells whether the button would appear once the window does.
    QVERIFY(b->isVisibleTo(w));
    QCOMPARE(b->cursor().shape(), Qt::ArrowCursor);
    // No font of its own: the toolkit's default, which shows Cyrillic.
    QVERIFY(!b->testAttribute(Qt::WA_SetFont));
    QCOMPARE(b->font(), QApplication::font());
}

void QuizTest::firstFocusAndTabOrder_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QStringList>("order");

    // The first name is both the control that has the focus on opening and the start of the ring.
    // The order is not that in which windowDesign_data() lists the controls.
    QTest::newRow("Menu") << toMenu << "Menu" << pixels(3450, 3210, 4680, 1695)
                          << QStringList{"t1", "end", "exit", "Комманда1"};
    QTest::newRow("Test") << toTest << "Test" << pixels(3540, 2595, 4680, 3585)
                          << QStringList{"vopros", "ansA", "ansD", "ansB", "ansC", "Tema", "end"};
    QTest::newRow("result") << toResult << "result" << pixels(4680, 3930, 2610, 1200)
                            << QStringList{"Комманда1", "pr", "Комманда3", "exit", "end"};
}

void QuizTest::firstFocusAndTabOrder()
{
    QFETCH(QStringList, path);
    QFETCH(QString, window);
    QFETCH(QRect, client);
    QFETCH(QStringList, order);

    startProgram();
    performAll(path);
    ProgramWindow *w = TestSupport::windowNamed(window);
    QVERIFY(w && w->isVisible());
    // On screen at the design place and size.
    QCOMPARE(w->geometry(), client);
    // Only the active window has the keyboard focus, so asking for the focus widget earlier could
    // give none.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Read anew at each call because every Tab moves the focus; a missing focus gives a text
    // instead of a crash.
    auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    };
    // Retried for a while, since the focus may arrive slightly after the window becomes active.
    // Once it holds, the focus widget that the loop sends its keys to is not null.
    QTRY_COMPARE(focusName(), order.first());
    // Tab goes round the ring in the design's order and back to the first.
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The remainder closes the ring: with four controls the fourth Tab gives 4 % 4 = 0, the
        // first name again.
        QCOMPARE(focusName(), order.at(i % order.size()));
    }
    QCOMPARE(TestSupport::openWindows(), QStringList{window});
}

void QuizTest::captionsFit_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("wraps");
    for (int n = 1; n <= 10; ++n)
        QTest::addRow("question %d%s", n, n == 9 ? ", the longest" : "") << n << (n == 9);
}

void QuizTest::captionsFit()
{
    QFETCH(int, question);
    QFETCH(bool, wraps);

    startProgram();
    // question - 1 answers lead to the wanted question: none for question 1, nine for question 10.
    // They may be right or wrong, because the quiz moves on either way.
    performAll(toTest + answers(QString(question - 1, u'A')));
    QCOMPARE(Module::QuestionNo, qint16(question));
    auto *test = WindowRegistry::find<TestWindow>();
    QVERIFY(test && test->isVisible());
    // These are the six buttons whose placeholder captions are replaced when a question is loaded.
    for (GraphicButton *b :
         {test->tema(), test->vopros(), test->ansA(), test->ansB(), test->ansC(), test->ansD()}) {
        // An empty caption would fit any button, so it is ruled out before the fit is asked for.
        QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));
        QVERIFY2(b->captionFits(), qPrintable(b->objectName() + u'=' + b->text()));
    }
    if (wraps) {
        GraphicButton *v = test->vopros();
        // Measured on a single line in the button's own font, the text is wider than its room, so
        // this row proves that a caption too long for one line is dealt with as well.
        QVERIFY(v->fontMetrics().horizontalAdvance(v->text()) > v->captionRect().width());
    }
}

void QuizTest::tooLongCaptionDoesNotFit()
{
    // The fit check above means something: four times the longest question is too much for
    // the window's font, and is drawn in a smaller size instead.
    auto *test = WindowRegistry::window<TestWindow>();
    // No click has started a run here, so the bank is loaded by hand before question 9 is taken
    // from it.
    Module::LoadTest();
    GraphicButton *vopros = test->vopros();
    vopros->setText(Module::QuestionText.at(9).repeated(4));
    // Measures with the button's normal font and fails. captionFits() below succeeds for the same
    // text because it allows for the smaller font that captionFont() returns.
    QVERIFY(!TextFit::fitsRect(vopros->font(), vopros->text(), vopros->captionRect(),
                               vopros->flags(), vopros));
    QVERIFY(vopros->captionFont().pointSizeF() < vopros->font().pointSizeF());
    QVERIFY(vopros->captionFits());
}

void QuizTest::navigation_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("screen"); // empty: the program has ended

    // An empty list of windows stands for a program that has ended; navigation() chooses its
    // checks by this.
    const QStringList ends;
    QTest::newRow("start Тесты opens Menu") << QStringList() << "start.Test" << QStringList{"Menu"};
    QTest::newRow("Menu t1 opens Test") << toMenu << "Menu.t1" << QStringList{"Test"};
    QTest::newRow("Menu Выход back to start") << toMenu << "Menu.end" << QStringList{"start"};
    QTest::newRow("Menu Выход из программы ends") << toMenu << "Menu.exit" << ends;
    QTest::newRow("Menu close box ends") << toMenu << "Menu:frame" << ends;
    QTest::newRow("Test answer to question 1 stays")
            << toTest << "Test.ansA" << QStringList{"Test"};
    // Eight answers bring up question 9, and the action is the ninth.
    QTest::newRow("Test answer to question 9 stays")
            << toTest + answers("DDACCABD") << "Test.ansB" << QStringList{"Test"};
    // Nine answers bring up question 10. The action is a wrong answer, since D is right there, so
    // the result must open whatever is chosen.
    QTest::newRow("Test answer to question 10 opens result")
            << toTest + answers("DDACCABDC") << "Test.ansA" << QStringList{"result"};
    QTest::newRow("Test Выход back to Menu") << toTest << "Test.end" << QStringList{"Menu"};
    QTest::newRow("Test Выход at question 10 back to Menu")
            << toTest + answers("DDACCABDC") << "Test.end" << QStringList{"Menu"};
    QTest::newRow("Test close box ends") << toTest << "Test:frame" << ends;
    QTest::newRow("Test close box mid-run ends")
            << toTest + answers("DDAC") << "Test:frame" << ends;
    QTest::newRow("result Выход back to Menu") << toResult << "result.end" << QStringList{"Menu"};
    QTest::newRow("result В главное меню back to start")
            << toResult << "result.exit" << QStringList{"start"};
    QTest::newRow("result close box ends") << toResult << "result:frame" << ends;
}

void QuizTest::navigation()
{
    QFETCH(QStringList, path);
    QFETCH(QString, action);
    QFETCH(QStringList, screen);

    startProgram();
    performAll(path);
    QVERIFY(!TestSupport::ended());
    // Hidden windows are counted too. With exactly one window before the action, whatever is found
    // afterwards was caused by the action.
    QCOMPARE(TestSupport::existingWindows().size(), 1);

    perform(action);
    QVERIFY(TestSupport::reports().isEmpty());
    if (screen.isEmpty()) {
        QVERIFY(TestSupport::ended());
        // Leaving on purpose gives status 0, while errors() expects any other value after a
        // failure.
        QCOMPARE(TestSupport::endStatus(), 0);
        QVERIFY(WindowRegistry::isEmpty());
    } else {
        QVERIFY(!TestSupport::ended());
        QCOMPARE(TestSupport::openWindows(), screen);
        // Nothing hidden stays behind.
        QCOMPARE(TestSupport::existingWindows().size(), screen.size());
    }
}

void QuizTest::scoring_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("score");

    QTest::newRow("all right") << "DDACCABDCD" << 100;
    QTest::newRow("all wrong") << "AABAABAAAA" << 0;
    // The four rows with a single letter count how often it is right: A for questions 3 and 6, B
    // for 7, C for 4, 5 and 9, D for 1, 2, 8 and 10. At 10 points each that makes 20, 10, 30 and
    // 40, together 100.
    QTest::newRow("always A") << "AAAAAAAAAA" << 20;
    QTest::newRow("always B") << "BBBBBBBBBB" << 10;
    QTest::newRow("always C") << "CCCCCCCCCC" << 30;
    QTest::newRow("always D") << "DDDDDDDDDD" << 40;
    QTest::newRow("mixed: 1, 2, 3, 6 and 10 right") << "DDAAAAAAAD" << 50;
    QTest::newRow("all right but the last") << "DDACCABDCA" << 90;
    QTest::newRow("only the last right") << "AABAABAAAD" << 10;
}

void QuizTest::scoring()
{
    QFETCH(QString, letters);
    QFETCH(int, score);

    startProgram();
    performAll(toTest);
    // Connected while the question window still exists, so that its destruction at the end of the
    // run can be counted.
    QSignalSpy testGone(WindowRegistry::find<TestWindow>(), &QObject::destroyed);
    int running = 0;
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(TestSupport::openWindows(), QStringList{"Test"});
        QCOMPARE(Module::QuestionNo, qint16(i + 1));
        // The score is checked before each answer, so points given for the wrong question would
        // show at once and not only in the total.
        QCOMPARE(Module::Score, qint16(running));
        perform(QStringLiteral("Test.ans") + letters.at(i));
        if (letters.at(i) == rightAnswers.at(i))
            running += 10;
    }
    // Compares the row's own figure with the one worked out from rightAnswers, so a mistake in the
    // table cannot pass unnoticed.
    QCOMPARE(running, score);
    QCOMPARE(TestSupport::openWindows(), QStringList{"result"});
    QCOMPARE(caption("result", "pr"), QString::number(score));
    QCOMPARE(caption("result", "Комманда1"), "Ваш результат -");
    QCOMPARE(caption("result", "Комманда3"), "%");
    QCOMPARE(Module::Score, qint16(score));
    QCOMPARE(Module::QuestionNo, qint16(11));
    QVERIFY(!WindowRegistry::find<TestWindow>());
    // Leaving the registry and being destroyed are separate events: the line above checks the
    // first, and this one waits for the second.
    QTRY_COMPARE(testGone.count(), 1);
    QVERIFY(!TestSupport::ended());
}

void QuizTest::scoreNearTheLimit_data()
{
    QTest::addColumn<int>("scoreBefore");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("scoreAfter");

    // 32767 is the largest value a qint16 can hold. 32757 + 10 just reaches it, and a wrong answer
    // adds nothing, so the other two rows stay where they are.
    QTest::newRow("32757 plus a right answer") << 32757 << "ansD" << 32767;
    QTest::newRow("32767 plus a wrong answer") << 32767 << "ansA" << 32767;
    QTest::newRow("-32768 plus a wrong answer") << -32768 << "ansA" << -32768;
}

void QuizTest::scoreNearTheLimit()
{
    QFETCH(int, scoreBefore);
    QFETCH(QString, answer);
    QFETCH(int, scoreAfter);

    startProgram();
    performAll(toTest);
    // Stored after the run has begun, because starting a run sets Score to 0. D is the right
    // answer to question 1, which is the one on screen.
    Module::Score = qint16(scoreBefore);
    perform(QStringLiteral("Test.") + answer);
    QVERIFY(TestSupport::reports().isEmpty());
    QCOMPARE(Module::Score, qint16(scoreAfter));
    QCOMPARE(Module::QuestionNo, qint16(2));
    QCOMPARE(TestSupport::openWindows(), QStringList{"Test"});
}

void QuizTest::abandonAndStartAgain_data()
{
    QTest::addColumn<int>("question");
    for (int n : {1, 2, 6, 10})
        QTest::addRow("at question %d", n) << n;
}

void QuizTest::abandonAndStartAgain()
{
    QFETCH(int, question);

    startProgram();
    performAll(toTest + answers(rightAnswers.left(question - 1)));
    QCOMPARE(Module::QuestionNo, qint16(question));
    // All answers so far were right: at question 6 five of them have given 50 points.
    QCOMPARE(Module::Score, qint16(10 * (question - 1)));

    perform("Test.end");
    QCOMPARE(TestSupport::openWindows(), QStringList{"Menu"});
    QVERIFY(!WindowRegistry::find<TestWindow>());
    // The abandoned run keeps its counters until the next one starts.
    QCOMPARE(Module::QuestionNo, qint16(question));
    QCOMPARE(Module::Score, qint16(10 * (question - 1)));

    perform("Menu.t1");
    QCOMPARE(TestSupport::openWindows(), QStringList{"Test"});
    QCOMPARE(Module::Score, qint16(0));
    QCOMPARE(Module::QuestionNo, qint16(1));
    QCOMPARE(caption("Test", "Tema"), topic);
    QCOMPARE(caption("Test", "vopros"), "1) Сколько химических элементов известно в наше время? ");
    QCOMPARE(QStringList({caption("Test", "ansA"), caption("Test", "ansB"), caption("Test", "ansC"),
                          caption("Test", "ansD")}),
             QStringList({"менее 102", "103 - 107", "108-115", "более 116"}));

    // The new run counts from nothing.
    performAll(answers("DDDDDDDDDD"));
    // D is right four times. Had the 50 points of a run abandoned at question 6 been carried over,
    // this would read 90.
    QCOMPARE(caption("result", "pr"), "40");
}

void QuizTest::secondRunShowsOnlyItsOwnScore_data()
{
    QTest::addColumn<QStringList>("backToMenu");
    QTest::addRow("through Выход") << QStringList{"result.end"};
    QTest::addRow("through В главное меню and Тесты") << QStringList{"result.exit", "start.Test"};
}

void QuizTest::secondRunShowsOnlyItsOwnScore()
{
    QFETCH(QStringList, backToMenu);

    startProgram();
    performAll(toResult);
    QCOMPARE(caption("result", "pr"), "100");
    // QuestionNo stays past the last question until the next run starts.
    QCOMPARE(Module::QuestionNo, qint16(11));
    for (const QString &step : backToMenu) {
        // Neither closing the result nor passing through the welcome window may touch the
        // counters; they are checked after each step of the way.
        perform(step);
        QCOMPARE(Module::QuestionNo, qint16(11));
        QCOMPARE(Module::Score, qint16(100));
    }
    QCOMPARE(TestSupport::openWindows(), QStringList{"Menu"});
    QVERIFY(!WindowRegistry::find<ResultWindow>());

    perform("Menu.t1");
    QCOMPARE(Module::QuestionNo, qint16(1));
    performAll(answers("BBBBBBBBBB"));
    QCOMPARE(TestSupport::openWindows(), QStringList{"result"});
    // B is right only for question 7. A score added to that of the first run would read 110.
    QCOMPARE(caption("result", "pr"), "10");
    QCOMPARE(Module::QuestionNo, qint16(11));
}

void QuizTest::labelsDoNothing_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("label");

    // Two right answers lead to question 3 with 20 points, so both counters are away from their
    // starting values and a label that acted as an answer would change QuestionNo.
    const QStringList atQuestion3 = toTest + answers("DD");
    QTest::newRow("Menu Тест пока всего один!") << toMenu << "Menu.Комманда1";
    QTest::newRow("Test topic") << atQuestion3 << "Test.Tema";
    QTest::newRow("Test question") << atQuestion3 << "Test.vopros";
    QTest::newRow("result Ваш результат -") << toResult << "result.Комманда1";
    QTest::newRow("result score") << toResult << "result.pr";
    QTest::newRow("result per cent") << toResult << "result.Комманда3";
}

void QuizTest::labelsDoNothing()
{
    QFETCH(QStringList, path);
    QFETCH(QString, label);

    startProgram();
    performAll(path);
    const Snapshot before = Snapshot::take();
    perform(label);
    perform(label);
    const Snapshot after = Snapshot::take();
    QCOMPARE(after.open, before.open);
    // Equal addresses mean that the same windows are still there, not new ones that look alike.
    QCOMPARE(after.instances, before.instances);
    QCOMPARE(after.captions, before.captions);
    QCOMPARE(after.questionNo, before.questionNo);
    QCOMPARE(after.score, before.score);
    QVERIFY(!TestSupport::ended());
    QVERIFY(TestSupport::reports().isEmpty());
}

void QuizTest::errors_data()
{
    QTest::addColumn<int>("question"); // answered right up to here
    // Null and empty differ here: QString() leaves the bank as it is, while "" writes an empty
    // text into the slot, as the second row does.
    QTest::addColumn<QString>("points"); // written into the clicked answer's slot, if not null
    QTest::addColumn<int>("score"); // stored into Score, unless keep
    QTest::addColumn<int>("questionNo"); // stored into QuestionNo, unless keep
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");

    using K = ProgramError::Kind;
    QTest::newRow("points text not a number")
            << 1 << "abc" << keep << keep << "ansA" << int(K::TypeMismatch);
    QTest::newRow("points text empty") << 4 << "" << keep << keep << "ansB" << int(K::TypeMismatch);
    // 40000 is a proper number but exceeds 32767, so the error is an overflow and not a type
    // mismatch.
    QTest::newRow("points too many for a score")
            << 1 << "40000" << keep << keep << "ansD" << int(K::Overflow);
    // 32767 + 10 would be 32777, one right answer more than the score can hold.
    QTest::newRow("score at the limit and a right answer")
            << 1 << QString() << 32767 << keep << "ansD" << int(K::Overflow);
    // The same overflow on the last answer, where the result window would otherwise open; errors()
    // checks that no window is left.
    QTest::newRow("score at the limit and a right answer to question 10")
            << 10 << QString() << 32767 << keep << "ansD" << int(K::Overflow);
    // The bank ends at slot 10, so reading the points for question 11 fails even though 11 is the
    // value QuestionNo has after a finished run.
    QTest::newRow("QuestionNo past the bank")
            << 1 << QString() << keep << 11 << "ansA" << int(K::SubscriptOutOfRange);
    QTest::newRow("QuestionNo negative")
            << 5 << QString() << keep << -1 << "ansC" << int(K::SubscriptOutOfRange);
    // The points are read before QuestionNo + 1 could overflow.
    QTest::newRow("QuestionNo at the limit")
            << 1 << QString() << keep << 32767 << "ansB" << int(K::SubscriptOutOfRange);
    // Slot 0 exists but holds the empty text, which is no number.
    QTest::newRow("QuestionNo 0 reads the empty slot")
            << 3 << QString() << keep << 0 << "ansD" << int(K::TypeMismatch);
}

void QuizTest::errors()
{
    QFETCH(int, question);
    QFETCH(QString, points);
    QFETCH(int, score);
    QFETCH(int, questionNo);
    QFETCH(QString, answer);
    QFETCH(int, kind);
    using K = ProgramError::Kind;

    startProgram();
    // The way to the question is played with untouched values. The changes below come afterwards
    // because starting a run resets the counters, and because checkScreen() would reject a
    // QuestionNo such as 11 while the question window is visible.
    performAll(toTest + answers(rightAnswers.left(question - 1)));
    QCOMPARE(Module::QuestionNo, qint16(question));
    if (!points.isNull()) {
        Module::BankTable *tables[]
                = {&Module::PointsA, &Module::PointsB, &Module::PointsC, &Module::PointsD};
        // The last letter of the answer picks the table: for "ansD" the index is 'D' - 'A' = 3,
        // which is PointsD. Only the slot of the question on screen is changed.
        tables[answer.back().unicode() - u'A']->set(question, points);
    }
    if (score != keep)
        Module::Score = qint16(score);
    if (questionNo != keep)
        Module::QuestionNo = qint16(questionNo);

    // The error must close the windows during this step. If the question window stayed visible,
    // checkScreen() would go on to test it against the altered values.
    perform(QStringLiteral("Test.") + answer);

    // One failure gives one report. The size is checked first because first() needs a list that is
    // not empty.
    QCOMPARE(TestSupport::reports().size(), 1);
    const TestSupport::Report report = TestSupport::reports().first();
    QCOMPARE(report.caption, ErrorReport::caption());
    const auto expected = ProgramError::Kind(kind);
    for (K other : {K::SubscriptOutOfRange, K::Overflow, K::TypeMismatch, K::FloatingPoint}) {
        // True for the expected kind and false for the other three, so a report that named several
        // kinds would fail as well.
        QCOMPARE(report.text.contains(ProgramError::titleOf(other)), other == expected);
    }
    QVERIFY(TestSupport::ended());
    QVERIFY(TestSupport::endStatus() != 0);
    QVERIFY(WindowRegistry::isEmpty());
    QVERIFY(TestSupport::openWindows().isEmpty());
}

CHEMREF_TEST_MAIN(QuizTest)

#include "tst_quiz.moc"
