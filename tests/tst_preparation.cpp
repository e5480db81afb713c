// The work done ahead while the pupil reads: the table built while the welcome window is on
// screen and the card built while the table is, are no windows of the program until a click
// shows them. The program ends without them, they go when the window that asked for them goes,
// and the window a click shows is the window its design makes, whenever the click comes.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "reference/CellEditor.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Preparation.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"
#include "widgets/GraphicButton.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

// How far the work ahead has come when the pupil clicks.
enum class Progress { NotBegun, Halfway, Done };

// Every window object of the program that exists, in the registry or not, by name, sorted;
// with the one being built ahead now or without it.
QStringList windowObjects(bool withPending = true)
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ProgramWindow *>(w) && (withPending || w != Preparation::pending()))
            names << w->objectName();
    }
    names.sort();
    return names;
}

// Runs the event loop until the work ahead has come so far; false after five seconds.
bool reach(Progress progress)
{
    QDeadlineTimer deadline(5000);
    for (;;) {
        const bool halfway = Preparation::pending() && Preparation::busy();
        const bool done = Preparation::pending() && !Preparation::busy();
        if (progress == Progress::NotBegun || (progress == Progress::Halfway && halfway)
            || (progress == Progress::Done && done))
            return true;
        if (deadline.hasExpired() || (progress == Progress::Halfway && done))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The welcome window, shown and on screen, with the work ahead as far as asked.
StartWindow *startAt(Progress progress)
{
    StartWindow *start = WindowRegistry::show<StartWindow>();
    if (!QTest::qWaitForWindowExposed(start) || !reach(progress))
        return nullptr;
    return start;
}

// What a window's design gives each control, in the order of the window's children, and the tab
// order of the controls.
QStringList designOf(const QWidget *window)
{
    QStringList lines;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<const CellEditor *>(w) || !w->parentWidget()
            || w->parentWidget() != window)
            continue;
        QString text;
        if (const auto *cell = qobject_cast<const ElementCell *>(w))
            text = cell->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        else if (const auto *box = qobject_cast<const QPlainTextEdit *>(w))
            text = box->toPlainText();
        const QRect g = w->geometry();
        lines << QStringLiteral(
                         "%1 %2 %3,%4 %5x%6 [%7] font %8 base %9 text %10 tip %11 %12 %13 %14")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(text, w->font().toString(), w->palette().color(QPalette::Base).name(),
                              w->palette().color(QPalette::Text).name(), w->toolTip())
                         .arg(w->isEnabled())
                         .arg(int(w->cursor().shape()))
                         .arg(int(w->focusPolicy()));
    }
    QString ring;
    const QWidget *w = window;
    for (int i = 0; i < 400; ++i) {
        w = w->nextInFocusChain();
        if (w == window)
            break;
        // The design's controls; the line edit a used cell lays over itself stands for the cell.
        if (w->parentWidget() == window)
            ring += w->objectName() + u' ';
    }
    lines << ring;
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Progress)

class PreparationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::reset(); }
    void cleanup() { TestSupport::reset(); }

    void workAheadIsNoWindow_data();
    void workAheadIsNoWindow();
    void exitWhileWorkingAhead_data();
    void exitWhileWorkingAhead();
    void tableShownIsTheDesign_data();
    void tableShownIsTheDesign();
    void tableOpenedAgainIsNew();
    void tableTakenEarlyClosesAtOnce();
    void errorInAStepEndsWithTheReport();
    void cardBuiltAheadIsFilled();
    void workAheadGoesWithItsWindow_data();
    void workAheadGoesWithItsWindow();
    void workAheadWaitsForItsWindow_data();
    void workAheadWaitsForItsWindow();
};

void PreparationTest::workAheadIsNoWindow_data()
{
    QTest::addColumn<QString>("asking"); // the window on screen
    QTest::addColumn<QString>("ahead"); // the window built ahead for it

    QTest::newRow("the table, while start is read") << "start"
                                                    << "Tablica";
    // The card's text box lays out its scroll bars when it is first drawn.
    QTest::newRow("the card, while the table is read") << "Tablica"
                                                       << "Element";
}

void PreparationTest::workAheadIsNoWindow()
{
    QFETCH(QString, asking);
    QFETCH(QString, ahead);

    ProgramWindow *shown = TestSupport::createNamed(asking);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown) && reach(Progress::Done));
    const ProgramWindow *built = Preparation::pending();
    QVERIFY(built);
    QCOMPARE(built->objectName(), ahead);
    QCOMPARE(TestSupport::existingWindows(), QStringList{asking});
    QCOMPARE(TestSupport::openWindows(), QStringList{asking});
    // Never on screen: no native window and no backing store, so nothing the window manager, a
    // task bar or a screen reader could list, and no memory for pixels nobody sees.
    QVERIFY(!built->isVisible());
    QVERIFY(!built->testAttribute(Qt::WA_WState_Created));
    QVERIFY(!built->windowHandle());
    QVERIFY(!built->backingStore());
    for (const QWidget *control : built->findChildren<QWidget *>()) {
        QVERIFY2(!control->testAttribute(Qt::WA_WState_Created), qPrintable(control->objectName()));
        QVERIFY2(!control->windowHandle(), qPrintable(control->objectName()));
    }
}

void PreparationTest::exitWhileWorkingAhead_data()
{
    QTest::addColumn<Progress>("progress");
    QTest::addColumn<bool>("closeBox"); // else "Выход!"

    QTest::newRow("Выход! before the work has begun") << Progress::NotBegun << false;
    QTest::newRow("Выход! halfway through") << Progress::Halfway << false;
    QTest::newRow("Выход! with the table built ahead") << Progress::Done << false;
    QTest::newRow("close box halfway through") << Progress::Halfway << true;
    QTest::newRow("close box with the table built ahead") << Progress::Done << true;
}

void PreparationTest::exitWhileWorkingAhead()
{
    QFETCH(Progress, progress);
    QFETCH(bool, closeBox);

    StartWindow *start = startAt(progress);
    QVERIFY(start);
    if (closeBox)
        start->close();
    else
        TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда2"));
    // At once: the end follows the click, whatever was under way.
    QVERIFY(TestSupport::ended());
    QCOMPARE(TestSupport::endStatus(), 0);
    QVERIFY(!Preparation::busy());
    QVERIFY(!Preparation::pending());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windowObjects(), QStringList());
}

void PreparationTest::tableShownIsTheDesign_data()
{
    QTest::addColumn<Progress>("progress");

    QTest::newRow("clicked before the work has begun") << Progress::NotBegun;
    QTest::newRow("clicked halfway through") << Progress::Halfway;
    QTest::newRow("clicked with the table built ahead") << Progress::Done;
}

void PreparationTest::tableShownIsTheDesign()
{
    QFETCH(Progress, progress);

    StartWindow *start = startAt(progress);
    QVERIFY(start);
    const QPointer<const ProgramWindow> ahead = Preparation::pending();
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    auto *table = WindowRegistry::find<TablicaWindow>();
    QVERIFY(table && table->isVisible());
    QCOMPARE(TestSupport::existingWindows(), QStringList{"Tablica"});
    if (ahead) // what was built ahead is what the pupil gets, finished if need be
        QCOMPARE(static_cast<const ProgramWindow *>(table), ahead.data());
    QCOMPARE(table->geometry(), QRect(4, 30, 760, 440));
    // Complete when the click returns, before any further turn of the event loop could add what
    // was missing.
    {
        TablicaWindow fromDesign;
        QCOMPARE(designOf(table), designOf(&fromDesign));
    }
    QTRY_COMPARE(TestSupport::focusedControl(table), table->cell(1));
}

void PreparationTest::tableOpenedAgainIsNew()
{
    StartWindow *start = startAt(Progress::Done);
    QVERIFY(start);
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    QPointer<TablicaWindow> first = WindowRegistry::find<TablicaWindow>();
    QVERIFY(first);
    QLineEdit *fe = first->cell(26)->lineEdit();
    fe->setFocus();
    QTest::keyClicks(fe, "xyz");
    first->move(first->pos() + QPoint(40, 40));
    TestSupport::click(TestSupport::control<QAbstractButton>(first, "End"));

    start = WindowRegistry::find<StartWindow>();
    QVERIFY(start && QTest::qWaitForWindowExposed(start) && reach(Progress::Done));
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    QTRY_VERIFY(first.isNull());
    auto *second = WindowRegistry::find<TablicaWindow>();
    QVERIFY(second);
    QCOMPARE(second->cell(26)->text(), QStringLiteral("Fe"));
    QCOMPARE(second->geometry(), QRect(4, 30, 760, 440));
}

void PreparationTest::tableTakenEarlyClosesAtOnce()
{
    // Taken halfway, the table is drawn on while it is mapped; closed before it was ever painted,
    // it goes as any closed window does, and the drawing with it.
    StartWindow *start = startAt(Progress::Halfway);
    QVERIFY(start);
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    QPointer<TablicaWindow> table = WindowRegistry::find<TablicaWindow>();
    QVERIFY(table);
    QVERIFY(!Preparation::pending());
    TestSupport::click(TestSupport::control<QAbstractButton>(table, "End"));
    QCOMPARE(TestSupport::existingWindows(), QStringList{"start"});
    QTRY_VERIFY(table.isNull());
    QCOMPARE(windowObjects(false), QStringList{"start"});

    // The window it gave away is forgotten: the welcome window shown again builds a new table
    // ahead, and the next click shows that one.
    start = WindowRegistry::find<StartWindow>();
    QVERIFY(start && QTest::qWaitForWindowExposed(start) && reach(Progress::Done));
    const QPointer<const ProgramWindow> ahead = Preparation::pending();
    QVERIFY(ahead);
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    QCOMPARE(static_cast<const ProgramWindow *>(WindowRegistry::find<TablicaWindow>()),
             ahead.data());
}

namespace {

// A build whose second step fails as the program's logic fails.
Preparation::Step failingBuild()
{
    return [](ProgramWindow *&window) -> bool {
        if (!window) {
            window = new TablicaWindow(Preparation::InSteps{});
            return true;
        }
        throw ProgramError(ProgramError::Kind::SubscriptOutOfRange, QStringLiteral("шаг"));
    };
}

} // namespace

void PreparationTest::errorInAStepEndsWithTheReport()
{
    // The slices run outside any click handler; an error there ends the program with the
    // report, as everywhere else, and leaves no half-built window behind.
    auto *help = WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(!Preparation::busy());
    Preparation::afterPaint(help, WindowId::Tablica, failingBuild);
    QTRY_VERIFY(TestSupport::ended());
    QCOMPARE(TestSupport::endStatus(), ProgramError::exitStatus);
    QCOMPARE(TestSupport::reports().size(), 1);
    QVERIFY(TestSupport::reports().first().text.contains(QStringLiteral("шаг")));
    QVERIFY(!Preparation::busy());
    QVERIFY(!Preparation::pending());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windowObjects(), QStringList());
}

void PreparationTest::cardBuiltAheadIsFilled()
{
    auto *table = WindowRegistry::show<TablicaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(table) && reach(Progress::Done));
    const QPointer<const ProgramWindow> ahead = Preparation::pending();
    QVERIFY(qobject_cast<const ElementWindow *>(ahead.data()));
    QCOMPARE(TestSupport::existingWindows(), QStringList{"Tablica"});

    ElementWindow *card = TestSupport::clickCell(26);
    QVERIFY(card && card->isVisible());
    QCOMPARE(static_cast<const ProgramWindow *>(card), ahead.data());
    QCOMPARE(card->num()->text(), QStringLiteral("26"));
    QCOMPARE(card->sig()->text(), QStringLiteral("Fe"));
    QCOMPARE(card->nam()->text(), QStringLiteral("Железо"));
    QVERIFY(card->inf()->toPlainText().startsWith(QStringLiteral("Ferrum(лат.) (Fe)")));
    QCOMPARE(card->geometry(), QRect(236, 125, 272, 358));
    QTRY_COMPARE(TestSupport::focusedControl(card)->objectName(), QStringLiteral("Комманда1"));
    QCOMPARE(TestSupport::existingWindows(), QStringList({"Element", "Tablica"}));
}

void PreparationTest::workAheadGoesWithItsWindow_data()
{
    QTest::addColumn<QString>("window"); // the window whose close drops the work ahead
    QTest::addColumn<QString>("button"); // empty: its close box
    QTest::addColumn<QStringList>("left"); // the windows that exist afterwards

    QTest::newRow("Выход on the table") << "Tablica"
                                        << "End" << QStringList{"start"};
    QTest::newRow("the table's close box") << "Tablica" << QString() << QStringList();
}

void PreparationTest::workAheadGoesWithItsWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QStringList, left);

    ProgramWindow *asking = window == QLatin1String("start")
            ? static_cast<ProgramWindow *>(WindowRegistry::show<StartWindow>())
            : WindowRegistry::show<TablicaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(asking) && reach(Progress::Done));
    QPointer<const ProgramWindow> ahead = Preparation::pending();
    QVERIFY(ahead);
    if (button.isEmpty())
        asking->close();
    else
        TestSupport::click(TestSupport::control<QAbstractButton>(asking, button));
    QTRY_VERIFY(ahead.isNull());
    QCOMPARE(TestSupport::existingWindows(), left);
    // The welcome window, shown again, may have begun a new table meanwhile.
    QCOMPARE(windowObjects(false), left);
}

void PreparationTest::workAheadWaitsForItsWindow_data()
{
    QTest::addColumn<QString>("away"); // the button on start
    QTest::addColumn<QString>("window"); // the window it opens
    QTest::addColumn<QString>("back"); // the button there that shows start again
    QTest::addColumn<Progress>("progress");

    QTest::newRow("Помощь! with the table built ahead") << "Комманда3"
                                                        << "Help"
                                                        << "Комманда1" << Progress::Done;
    QTest::newRow("Помощь! halfway through") << "Комманда3"
                                             << "Help"
                                             << "Комманда1" << Progress::Halfway;
    QTest::newRow("Тесты with the table built ahead") << "Test"
                                                      << "Menu"
                                                      << "end" << Progress::Done;
}

void PreparationTest::workAheadWaitsForItsWindow()
{
    QFETCH(QString, away);
    QFETCH(QString, window);
    QFETCH(QString, back);
    QFETCH(Progress, progress);

    // The pupil who goes from start to Help or the quiz and back meets the same table ahead:
    // kept unseen meanwhile, no window of the program, and nothing built twice.
    StartWindow *start = startAt(progress);
    QVERIFY(start);
    const QPointer<const ProgramWindow> ahead = Preparation::pending();
    QVERIFY(qobject_cast<const TablicaWindow *>(ahead.data()));
    TestSupport::click(TestSupport::control<QAbstractButton>(start, away));
    QVERIFY(!Preparation::busy()); // nothing is done for it while start is away
    ProgramWindow *other = TestSupport::windowNamed(window);
    QVERIFY(other && QTest::qWaitForWindowExposed(other));
    // What is dropped goes by a deferred delete.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ahead);
    QCOMPARE(TestSupport::existingWindows(), QStringList{window});
    QCOMPARE(TestSupport::openWindows(), QStringList{window});
    QVERIFY(!ahead->isVisible() && !ahead->windowHandle());
    QVERIFY(!Preparation::busy());

    TestSupport::click(TestSupport::control<QAbstractButton>(other, back));
    start = WindowRegistry::find<StartWindow>();
    QVERIFY(start && QTest::qWaitForWindowExposed(start) && reach(Progress::Done));
    QCOMPARE(Preparation::pending(), ahead.data());
    TestSupport::click(TestSupport::control<QAbstractButton>(start, "Комманда1"));
    auto *table = WindowRegistry::find<TablicaWindow>();
    QVERIFY(table && table->isVisible());
    QCOMPARE(static_cast<const ProgramWindow *>(table), ahead.data());
    TablicaWindow fromDesign;
    QCOMPARE(designOf(table), designOf(&fromDesign));
}

CHEMREF_TEST_MAIN(PreparationTest)
#include "tst_preparation.moc"
