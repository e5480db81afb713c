// The ways into, around and out of the reference: the clicks and closes of the periodic table
// and the element card, the windows they leave open, and when the program ends.
#include "TestSupport.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"
#include "widgets/GraphicButton.h"

#include <QPointer>
#include <QTest>

namespace { } // namespace

class ReferenceNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::reset(); }
    void cleanup() { TestSupport::reset(); }

    void navigation_data();
    void navigation();

private:
    // One step of a row: "Window.control" clicks a control of a shown window,
    // "Window.control types text" types into it, "Window close box" closes it from its frame,
    // "Window minimise" minimises it,
    // "show Window" opens a window that no click of the reference opens.
    void run(const QString &step);
};

void ReferenceNavigationTest::run(const QString &step)
{
    if (step.startsWith(QLatin1String("show "))) {
        QCOMPARE(step, QStringLiteral("show Help"));
        WindowRegistry::show<HelpWindow>();
        return;
    }
    const qsizetype blank = step.indexOf(u' ');
    const QString target = blank < 0 ? step : step.left(blank);
    const QString action = blank < 0 ? QString() : step.mid(blank + 1);
    const QString windowName = target.section(u'.', 0, 0);
    ProgramWindow *window = TestSupport::windowNamed(windowName);
    QVERIFY2(window && window->isVisible(), qPrintable(step + QLatin1String(": not on screen")));
    if (action == QLatin1String("close box")) {
        // What the close box delivers: a close event, through the application.
        window->close();
        return;
    }
    if (action == QLatin1String("minimise")) {
        window->showMinimized();
        QVERIFY(window->isMinimized());
        return;
    }
    QWidget *control = TestSupport::control(window, target.section(u'.', 1));
    QVERIFY2(control, qPrintable(step));
    if (action.startsWith(QLatin1String("types "))) {
        control->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClicks(control, action.mid(6));
        return;
    }
    QVERIFY2(action.isEmpty(), qPrintable(step));
    TestSupport::click(control);
}

void ReferenceNavigationTest::navigation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("cardNumber"); // empty: not checked
    QTest::addColumn<QString>("feCell"); // text of the cell q26 afterwards; empty: not checked
    QTest::addColumn<int>("sameTable"); // -1 not checked, 1 the first table, 0 a new one

    const QString reference = QStringLiteral("start.Комманда1");
    const QStringList both{"Element", "Tablica"};
    const QStringList tableOnly{"Tablica"};
    const QStringList cardOnly{"Element"};
    const QStringList start{"start"};
    const QStringList none;

    QTest::newRow("cell click without card")
            << QStringList{reference, "Tablica.q26"} << both << false << "26"
            << "Fe" << 1;
    QTest::newRow("cell click with card refills the one card")
            << QStringList{reference, "Tablica.q26", "Tablica.q1"} << both << false << "1"
            << "Fe" << 1;
    QTest::newRow("card Выход with table open keeps the table and its typed text")
            << QStringList{reference, "Tablica.q26 types Zz", "Tablica.q26", "Element.Комманда1"}
            << tableOnly << false << ""
            << "FeZz" << 1;
    QTest::newRow("card close box, table stays as it was")
            << QStringList{reference, "Tablica.q26 types Zz", "Tablica.q26", "Element close box"}
            << tableOnly << false << ""
            << "FeZz" << 1;
    QTest::newRow("cell click brings the minimised card back, refilled")
            << QStringList{reference, "Tablica.q26", "Element minimise", "Tablica.q8"} << both
            << false << "8"
            << "Fe" << 1;
    QTest::newRow("card Выход brings the minimised table back")
            << QStringList{reference, "Tablica.q26 types Zz", "Tablica.q26", "Tablica minimise",
                           "Element.Комманда1"}
            << tableOnly << false << ""
            << "FeZz" << 1;
    QTest::newRow("table close box with card, card stays")
            << QStringList{reference, "Tablica.q26", "Tablica close box"} << cardOnly << false
            << "26"
            << "" << -1;
    QTest::newRow("card alone, Выход opens a new table")
            << QStringList{reference, "Tablica.q26 types Zz", "Tablica.q26", "Tablica close box",
                           "Element.Комманда1"}
            << tableOnly << false << ""
            << "Fe" << 0;
    QTest::newRow("card alone, cell of the new table opens a new card")
            << QStringList{reference, "Tablica.q26", "Tablica close box", "Element.Комманда1",
                           "Tablica.q8"}
            << both << false << "8"
            << "Fe" << 0;
    QTest::newRow("card alone, Выход из программы! ends the program")
            << QStringList{reference, "Tablica.q26", "Tablica close box", "Element.Комманда2"}
            << none << true << ""
            << "" << -1;
    QTest::newRow("card alone, its close box ends the program")
            << QStringList{reference, "Tablica.q26", "Tablica close box", "Element close box"}
            << none << true << ""
            << "" << -1;
    QTest::newRow("card Выход из программы! with table ends the program")
            << QStringList{reference, "Tablica.q26", "Element.Комманда2"} << none << true << ""
            << "" << -1;
    QTest::newRow("table Выход without card goes to start")
            << QStringList{reference, "Tablica.End"} << start << false << ""
            << "" << -1;
    QTest::newRow("table Выход with card goes to start")
            << QStringList{reference, "Tablica.q26", "Tablica.End"} << start << false << ""
            << "" << -1;
    QTest::newRow("table Выход, then the reference again starts from its design")
            << QStringList{reference, "Tablica.q26 types Zz", "Tablica.q26", "Tablica.End",
                           reference}
            << tableOnly << false << ""
            << "Fe" << 0;
    QTest::newRow("table Выход из программы without card ends the program")
            << QStringList{reference, "Tablica.full_end"} << none << true << ""
            << "" << -1;
    QTest::newRow("table Выход из программы with card ends the program")
            << QStringList{reference, "Tablica.q26", "Tablica.full_end"} << none << true << ""
            << "" << -1;
    QTest::newRow("table close box without card ends the program")
            << QStringList{reference, "Tablica close box"} << none << true << ""
            << "" << -1;
    QTest::newRow("card Выход из программы! with help open goes on with help")
            << QStringList{reference, "Tablica.q26", "show Help", "Element.Комманда2"}
            << QStringList{"Help"} << false << ""
            << "" << -1;
    QTest::newRow("table Выход из программы with help open goes on with help")
            << QStringList{reference, "Tablica.q26", "show Help", "Tablica.full_end"}
            << QStringList{"Help"} << false << ""
            << "" << -1;
}

void ReferenceNavigationTest::navigation()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, open);
    QFETCH(bool, ended);
    QFETCH(QString, cardNumber);
    QFETCH(QString, feCell);
    QFETCH(int, sameTable);

    // The program starts with the welcome window.
    WindowRegistry::show<StartWindow>();
    QPointer<TablicaWindow> firstTable;
    bool tableSeen = false;
    for (const QString &step : steps) {
        run(step);
        if (QTest::currentTestFailed())
            return;
        if (!tableSeen) {
            firstTable = WindowRegistry::find<TablicaWindow>();
            tableSeen = firstTable;
        }
        QVERIFY2(!TestSupport::ended() || step == steps.last(),
                 qPrintable(step + QLatin1String(": the program ended too early")));
    }

    QCOMPARE(TestSupport::openWindows(), open);
    // Between events no window is hidden: what exists is what is on screen.
    QCOMPARE(TestSupport::existingWindows(), open);
    // A window the program brings up is on screen, not left minimised.
    for (const QString &name : open)
        QVERIFY2(!TestSupport::windowNamed(name)->isMinimized(), qPrintable(name));
    QCOMPARE(TestSupport::ended(), ended);
    if (ended)
        QCOMPARE(TestSupport::endStatus(), 0);
    QVERIFY(TestSupport::reports().isEmpty());

    if (!cardNumber.isEmpty())
        QCOMPARE(WindowRegistry::find<ElementWindow>()->num()->text(), cardNumber);
    TablicaWindow *table = WindowRegistry::find<TablicaWindow>();
    if (!feCell.isEmpty())
        QCOMPARE(table->cell(26)->text(), feCell);
    if (sameTable != -1)
        QCOMPARE(table == firstTable.data(), sameTable == 1);
}

CHEMREF_TEST_MAIN(ReferenceNavigationTest)
#include "tst_reference_navigation.moc"
