// The element card: its design, how ShowElement fills it, refills it in place and fails outside
// the catalogue's bounds, and where a new card opens.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "reference/Catalogue.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/ShowElement.h"
#include "reference/TablicaWindow.h"
#include "shell/ErrorReport.h"
#include "shell/Module.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

const QString comicSans = QStringLiteral("Comic Sans MS");
const QString timesNewRoman = QStringLiteral("Times New Roman");
const QRect designPlace = Twips::rect(3540, 1875, 4080, 5370);

// The card's controls in the order of its design.
const QStringList controlNames{"inf",       "oks", "nam", "mas",      "sig",
                               "Комманда2", "№",   "num", "Комманда1"};

// The texts a new card holds, by control.
QHash<QString, QString> textsAtCreation()
{
    return {{"inf", QStringLiteral("Текст1")},
            {"oks", QStringLiteral("2s22p4")},
            {"nam", QStringLiteral("Протактиний")},
            {"mas", QStringLiteral("208.980")},
            {"sig", QStringLiteral("Am")},
            {"Комманда2", QStringLiteral("Выход из программы!")},
            {"№", QStringLiteral("№")},
            {"num", QStringLiteral("103")},
            {"Комманда1", QStringLiteral("Выход")}};
}

QString textOf(QWidget *control)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return QString();
}

QHash<QString, QString> textsOf(QWidget *card)
{
    QHash<QString, QString> texts;
    for (const QString &name : controlNames)
        texts.insert(name, textOf(TestSupport::control(card, name)));
    return texts;
}

TablicaWindow *openTable()
{
    auto *table = WindowRegistry::show<TablicaWindow>();
    if (!QTest::qWaitForWindowExposed(table))
        qWarning("the table was not exposed");
    return table;
}

// Fills the description box until it scrolls and scrolls it to the end, as a user who typed a
// long text would leave it.
void typeUntilItScrolls(QPlainTextEdit *inf)
{
    inf->setFocus(Qt::MouseFocusReason);
    inf->moveCursor(QTextCursor::End);
    for (int line = 0; line < 40; ++line) {
        QTest::keyClicks(inf, QStringLiteral("typed line %1").arg(line));
        QTest::keyClick(inf, Qt::Key_Return);
    }
    inf->verticalScrollBar()->setValue(inf->verticalScrollBar()->maximum());
}

} // namespace

class ElementTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::reset(); }
    void cleanup() { TestSupport::reset(); }

    void window();
    void controls_data();
    void controls();
    void accessibleNames();
    void tabRing();
    void showElement_data();
    void showElement();
    void displayControlsDoNothing();
    void refillInPlace_data();
    void refillInPlace();
    void outOfRangeLeavesTheNewCardUntouched_data();
    void outOfRangeLeavesTheNewCardUntouched();
    void outOfRangeStopsTheProgram_data();
    void outOfRangeStopsTheProgram();
    void reopensAtTheDesignPlace_data();
    void reopensAtTheDesignPlace();
};

void ElementTest::window()
{
    auto *card = WindowRegistry::window<ElementWindow>();
    QVERIFY(!card->isVisible());
    QCOMPARE(card->objectName(), QStringLiteral("Element"));
    QCOMPARE(card->windowTitle(), QStringLiteral("Элемент!"));
    QVERIFY(card->windowIcon().isNull());
    QCOMPARE(designPlace, QRect(236, 125, 272, 358));
    QCOMPARE(card->geometry(), designPlace);
    QCOMPARE(card->font().family(), FontBook::family(comicSans));
    QCOMPARE(card->font().pointSizeF(), 12.0);
    QVERIFY(!card->font().bold());

    // Nothing but the nine controls of the design takes input.
    QCOMPARE(card->findChildren<QAbstractButton *>().size(), 8);
    QCOMPARE(card->findChildren<QPlainTextEdit *>().size(), 1);

    WindowRegistry::show<ElementWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QCOMPARE(card->geometry(), designPlace);
    QVERIFY(card->windowIcon().isNull());
}

void ElementTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("background"); // invalid: the toolkit's default
    QTest::addColumn<QString>("face"); // empty: the window font
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QString>("tooltip");
    const QColor none;
    QTest::newRow("inf") << "inf" << true << QRect(120, 2280, 3855, 2535) << none << comicSans
                         << 8.25 << QString();
    QTest::newRow("oks") << "oks" << false << QRect(2400, 1680, 1575, 495) << QColor(0xFFC0FF)
                         << QString() << 12.0 << QString();
    QTest::newRow("nam") << "nam" << false << QRect(120, 1680, 2175, 495) << QColor(0xC0FFC0)
                         << comicSans << 15.75 << QString();
    QTest::newRow("mas") << "mas" << false << QRect(2880, 120, 1095, 495) << QColor(0xC0FFFF)
                         << QString() << 12.0 << QString();
    QTest::newRow("sig") << "sig" << false << QRect(1320, 120, 1455, 1455) << QColor(0xC0C0FF)
                         << comicSans << 44.25 << QString();
    QTest::newRow("Комманда2") << "Комманда2" << false << QRect(120, 4920, 975, 375)
                               << QColor(0xFFE0C0) << timesNewRoman << 6.0
                               << QStringLiteral("Выйти из программы!");
    QTest::newRow("№") << "№" << false << QRect(120, 120, 375, 495) << QColor(0xFFFFC0) << QString()
                       << 12.0 << QString();
    QTest::newRow("num") << "num" << false << QRect(600, 120, 615, 495) << QColor(0xFFFFC0)
                         << QString() << 12.0 << QString();
    QTest::newRow("Комманда1") << "Комманда1" << false << QRect(3000, 4920, 975, 375)
                               << QColor(0xFFE0C0) << QString() << 12.0
                               << QStringLiteral(
                                          "Закрыть это окно и вернуться к таблице Менделеева!");
}

void ElementTest::controls()
{
    QFETCH(QString, name);
    QFETCH(bool, textBox);
    QFETCH(QRect, place);
    QFETCH(QColor, background);
    QFETCH(QString, face);
    QFETCH(qreal, size);
    QFETCH(QString, tooltip);

    // A card as created, before ShowElement has written into it.
    auto *card = WindowRegistry::window<ElementWindow>();
    QWidget *control = TestSupport::control(card, name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), Twips::rect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(textOf(control), textsAtCreation().value(name));

    if (textBox) {
        auto *inf = qobject_cast<QPlainTextEdit *>(control);
        QVERIFY(inf);
        QVERIFY(!inf->isReadOnly());
        QVERIFY(inf->isEnabled());
        QCOMPARE(inf->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(inf->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!inf->testAttribute(Qt::WA_SetPalette));
    } else {
        auto *button = qobject_cast<GraphicButton *>(control);
        QVERIFY2(button, "not a graphical push button");
        QCOMPARE(button->backgroundColor(), background);
        QVERIFY2(button->captionFits(), qPrintable(button->text()));
    }

    const QString expectedFace = FontBook::family(face.isEmpty() ? comicSans : face);
    QCOMPARE(control->font().family(), expectedFace);
    QCOMPARE(control->font().pointSizeF(), size);
    QVERIFY(!control->font().bold());
    if (face.isEmpty())
        QCOMPARE(control->font(), card->font());

    QCOMPARE(control->toolTip(), tooltip);
    // No control sets a pointer shape of its own.
    QVERIFY(!control->testAttribute(Qt::WA_SetCursor));
}

void ElementTest::accessibleNames()
{
    auto *card = WindowRegistry::window<ElementWindow>();
    QSet<QString> names;
    for (const QString &name : controlNames) {
        QWidget *control = TestSupport::control(card, name);
        QVERIFY(control);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        const QString heard = accessible->text(QAccessible::Name);
        QVERIFY2(!heard.isEmpty(), qPrintable(name));
        names.insert(heard);
    }
    QCOMPARE(names.size(), controlNames.size());
}

void ElementTest::tabRing()
{
    const QStringList ring{"num", "№", "Комманда2", "sig", "mas", "nam", "oks", "inf", "Комманда1"};
    openTable();
    ElementWindow *card = TestSupport::clickCell(26);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QTRY_VERIFY(card->isActiveWindow());
    // The first control of the tab order has the focus.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Комманда1"));

    QStringList forward;
    for (int i = 0; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, ring);
    // Tab moves on from the description instead of typing into it.
    QCOMPARE(card->inf()->document()->toRawText(), Module::ElementInfo.at(26));

    QStringList backward;
    for (int i = 0; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(
            backward,
            QStringList({"inf", "oks", "nam", "mas", "sig", "Комманда2", "№", "num", "Комманда1"}));
}

void ElementTest::showElement_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("oxidation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cellText"); // empty: no cell opens this card
    QTest::newRow("1 hydrogen") << 1 << "H"
                                << "1.00794"
                                << "-1,+1" << QStringLiteral("Водород") << "H";
    QTest::newRow("26 iron") << 26 << "Fe"
                             << "55.845"
                             << "+2,+3" << QStringLiteral("Железо") << "Fe";
    QTest::newRow("36 trailing zero of the mass")
            << 36 << "Kr"
            << "83.80" << QStringLiteral("+2,+4, Ин.газ") << QStringLiteral("Криптон") << "Kr";
    QTest::newRow("43 mass in brackets") << 43 << "Tc"
                                         << "[98]"
                                         << "+4,+7" << QStringLiteral("Технеций") << "Tc";
    QTest::newRow("104 no oxidation states") << 104 << "Ku"
                                             << "[261]"
                                             << "- -" << QStringLiteral("Курчатовий") << "Ku";
    QTest::newRow("105 Db on the card, Ns on the table")
            << 105 << "Db"
            << "[262]"
            << "- -" << QStringLiteral("Нильсборий") << "Ns";
    // Valid slots that no cell opens: the bounds are 0 to 109.
    QTest::newRow("109 last slot") << 109 << "Mt"
                                   << "[268]"
                                   << "- -" << QStringLiteral("Мейтнерий") << QString();
}

void ElementTest::showElement()
{
    QFETCH(int, number);
    QFETCH(QString, symbol);
    QFETCH(QString, mass);
    QFETCH(QString, oxidation);
    QFETCH(QString, name);
    QFETCH(QString, cellText);
    TablicaWindow *table = openTable();
    ElementWindow *card = nullptr;
    if (!cellText.isEmpty()) {
        QCOMPARE(table->cell(number)->text(), cellText);
        card = TestSupport::clickCell(number);
    } else {
        ErrorReport::run([number] {
            Module::ElementNo = qint16(number);
            Module::ShowElement();
        });
        card = WindowRegistry::find<ElementWindow>();
    }
    QVERIFY(card);
    QVERIFY(TestSupport::reports().isEmpty());
    QVERIFY(card->isVisible());
    QVERIFY(table->isVisible());

    QCOMPARE(card->num()->text(), QString::number(number));
    QCOMPARE(card->sig()->text(), symbol);
    QCOMPARE(card->mas()->text(), mass);
    QCOMPARE(card->oks()->text(), oxidation);
    QCOMPARE(card->nam()->text(), name);
    // The description is the catalogue's, shown from its first line; the raw text keeps its
    // no-break spaces, which toPlainText() gives as blanks.
    QCOMPARE(card->inf()->document()->toRawText(), Module::ElementInfo.at(number));
    QVERIFY(card->inf()->toPlainText() != QStringLiteral("Текст1"));
    QCOMPARE(card->inf()->verticalScrollBar()->value(), 0);
    // The fixed label and the buttons keep their texts.
    const QHash<QString, QString> created = textsAtCreation();
    for (const char *fixed : {"№", "Комманда1", "Комманда2"})
        QCOMPARE(textOf(TestSupport::control(card, fixed)), created.value(fixed));
    if (!cellText.isEmpty())
        QCOMPARE(table->cell(number)->text(), cellText);
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(card, "Комманда1"));
}

void ElementTest::displayControlsDoNothing()
{
    openTable();
    ElementWindow *card = TestSupport::clickCell(8);
    QVERIFY(card);
    QTRY_VERIFY(card->isActiveWindow());
    const QHash<QString, QString> before = textsOf(card);
    for (const char *name : {"№", "num", "sig", "mas", "nam", "oks"}) {
        QWidget *control = TestSupport::control(card, name);
        TestSupport::click(control);
        QCOMPARE(TestSupport::openWindows(), QStringList({"Element", "Tablica"}));
        // A label takes the focus like any button.
        QCOMPARE(QApplication::focusWidget(), control);
    }
    TestSupport::click(card->inf()->viewport());
    QCOMPARE(QApplication::focusWidget(), card->inf());
    QCOMPARE(textsOf(card), before);
    QVERIFY(!TestSupport::ended());
}

void ElementTest::refillInPlace_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("another cell") << 26 << 1;
    QTest::newRow("the same cell twice") << 26 << 26;
    QTest::newRow("105 after 104") << 104 << 105;
}

void ElementTest::refillInPlace()
{
    QFETCH(int, first);
    QFETCH(int, second);
    openTable();
    QPointer<ElementWindow> card = TestSupport::clickCell(first);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));

    // The user moves and resizes the card and types a long text into the description.
    const QRect moved(300, 200, 350, 420);
    card->setGeometry(moved);
    QTRY_COMPARE(card->geometry(), moved);
    typeUntilItScrolls(card->inf());
    QVERIFY(card->inf()->verticalScrollBar()->value() > 0);
    QVERIFY(card->inf()->toPlainText().contains(QStringLiteral("typed line 39")));

    WindowRegistry::show<TablicaWindow>();
    QCOMPARE(TestSupport::clickCell(second), card.data());
    QCOMPARE(card->geometry(), moved);
    QCOMPARE(card->num()->text(), QString::number(second));
    QCOMPARE(card->inf()->document()->toRawText(), Module::ElementInfo.at(second));
    QCOMPARE(card->inf()->verticalScrollBar()->value(), 0);
    QCOMPARE(card->inf()->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    // One card, visible, and the table still open.
    QCOMPARE(TestSupport::openWindows(), QStringList({"Element", "Tablica"}));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *w) { return qobject_cast<ElementWindow *>(w) != nullptr; }),
             1);
}

void ElementTest::outOfRangeLeavesTheNewCardUntouched_data()
{
    QTest::addColumn<int>("elementNo");
    QTest::newRow("110, one past the end") << 110;
    QTest::newRow("-1, below the start") << -1;
    QTest::newRow("32767, the largest number") << 32767;
    QTest::newRow("-32768, the smallest number") << -32768;
}

void ElementTest::outOfRangeLeavesTheNewCardUntouched()
{
    QFETCH(int, elementNo);
    Module::ElementNo = qint16(elementNo);
    try {
        Module::ShowElement();
        QFAIL("ShowElement did not fail");
    } catch (const ProgramError &error) {
        QCOMPARE(error.kind(), ProgramError::Kind::SubscriptOutOfRange);
        QVERIFY(error.detail().contains(QString::number(elementNo)));
    }
    // At the error the card exists, created hidden, with every text it had at creation.
    ElementWindow *card = WindowRegistry::find<ElementWindow>();
    QVERIFY(card);
    QVERIFY(!card->isVisible());
    QCOMPARE(textsOf(card), textsAtCreation());
    // The catalogue had been filled before the first read.
    QCOMPARE(Module::ElementSymbol.at(26), QStringLiteral("Fe"));
}

void ElementTest::outOfRangeStopsTheProgram_data()
{
    QTest::addColumn<int>("elementNo");
    QTest::newRow("110") << 110;
    QTest::newRow("-1") << -1;
}

void ElementTest::outOfRangeStopsTheProgram()
{
    QFETCH(int, elementNo);
    openTable();
    // A click handler that passes a number the table never would.
    auto *faulty = new QPushButton(QStringLiteral("faulty"), WindowRegistry::find<TablicaWindow>());
    faulty->setGeometry(0, 0, 40, 20);
    faulty->show();
    QObject::connect(faulty, &QPushButton::clicked, faulty, [elementNo] {
        ErrorReport::run([elementNo] {
            Module::ElementNo = qint16(elementNo);
            Module::ShowElement();
        });
    });
    TestSupport::click(faulty);

    QCOMPARE(TestSupport::reports().size(), 1);
    const TestSupport::Report report = TestSupport::reports().first();
    QCOMPARE(report.caption, ErrorReport::caption());
    QVERIFY2(report.text.contains(ProgramError::titleOf(ProgramError::Kind::SubscriptOutOfRange)),
             qPrintable(report.text));
    QVERIFY2(report.text.contains(QString::number(elementNo)), qPrintable(report.text));
    // The program stops with a failure status and no window left.
    QVERIFY(TestSupport::ended());
    QVERIFY(TestSupport::endStatus() != 0);
    QVERIFY(TestSupport::openWindows().isEmpty());
    QVERIFY(!WindowRegistry::find<ElementWindow>());
    QVERIFY(!WindowRegistry::find<TablicaWindow>());
}

void ElementTest::reopensAtTheDesignPlace_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Выход") << QStringLiteral("Выход");
    QTest::newRow("its close box") << QStringLiteral("close box");
}

void ElementTest::reopensAtTheDesignPlace()
{
    QFETCH(QString, closeBy);
    openTable();
    QPointer<ElementWindow> old = TestSupport::clickCell(26);
    QVERIFY(old);
    QVERIFY(QTest::qWaitForWindowExposed(old));
    old->setGeometry(400, 300, 300, 400);
    QTRY_COMPARE(old->geometry(), QRect(400, 300, 300, 400));
    typeUntilItScrolls(old->inf());

    if (closeBy == QLatin1String("Выход"))
        TestSupport::click(TestSupport::control(old, "Комманда1"));
    else
        old->close();
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
    QTRY_VERIFY(old.isNull());

    ElementWindow *card = TestSupport::clickCell(27);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QCOMPARE(card->geometry(), designPlace);
    QCOMPARE(card->num()->text(), QStringLiteral("27"));
    QCOMPARE(card->inf()->document()->toRawText(), Module::ElementInfo.at(27));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(card, "Комманда1"));
}

CHEMREF_TEST_MAIN(ElementTest)
#include "tst_element.moc"
