// A pupil who uses the keyboard or a screen reader: what the controls say to assistive
// technology, the keys that press buttons and open cards, the focus mark, and the toolkit's
// own texts in Russian.
#include "TestSupport.h"
#include "quiz/MenuWindow.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/ShowElement.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Module.h"
#include "shell/StartWindow.h"
#include "widgets/FocusMarkStyle.h"
#include "widgets/GraphicButton.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

namespace {

QAccessibleInterface *accessible(QWidget *widget)
{
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString heard(QWidget *widget)
{
    QAccessibleInterface *a = accessible(widget);
    return a ? a->text(QAccessible::Name) : QString();
}

QStringList actionsOf(QWidget *widget)
{
    QAccessibleInterface *a = accessible(widget);
    return a && a->actionInterface() ? a->actionInterface()->actionNames() : QStringList();
}

template<class W>
W *showAndWait()
{
    W *window = WindowRegistry::show<W>();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    return window;
}

// Shows a window by its objectName and waits until it is active.
QWidget *showNamed(const QString &name)
{
    if (name == u"start")
        return showAndWait<StartWindow>();
    if (name == u"Help")
        return showAndWait<HelpWindow>();
    if (name == u"Tablica")
        return showAndWait<TablicaWindow>();
    if (name == u"Element") {
        showAndWait<TablicaWindow>();
        Module::ElementNo = 26;
        Module::ShowElement();
        QWidget *card = WindowRegistry::find<ElementWindow>();
        if (!QTest::qWaitForWindowActive(card))
            qWarning("the card did not become active");
        return card;
    }
    if (name == u"Menu")
        return showAndWait<MenuWindow>();
    if (name == u"Test") {
        auto *menu = showAndWait<MenuWindow>();
        TestSupport::click(TestSupport::control(menu, "t1"));
        QWidget *test = WindowRegistry::find<TestWindow>();
        if (!QTest::qWaitForWindowActive(test))
            qWarning("Test did not become active");
        return test;
    }
    return showAndWait<ResultWindow>();
}

// Opens the quiz from the menu and gives the answers, by letter (0 A ... 3 D).
void answerQuiz(const QList<int> &letters)
{
    auto *menu = showAndWait<MenuWindow>();
    TestSupport::click(TestSupport::control(menu, "t1"));
    for (int letter : letters) {
        TestWindow *test = WindowRegistry::find<TestWindow>();
        GraphicButton *answers[] = {test->ansA(), test->ansB(), test->ansC(), test->ansD()};
        TestSupport::click(answers[letter]);
    }
}

} // namespace

#include "data/designed_cells.inc"

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cardIsHeardWithItsValues_data();
    void cardIsHeardWithItsValues();
    void everyCardControlHasAName();
    void resultIsOnePhraseWhenItOpens();
    void answersAreListedByLetter_data();
    void answersAreListedByLetter();
    void buttonsWithoutActionAreLabels_data();
    void buttonsWithoutActionAreLabels();
    void tableWindowHasAName();

    void cellKeysOpenTheCard_data();
    void cellKeysOpenTheCard();
    void cellPressActionOpensTheCard_data();
    void cellPressActionOpensTheCard();
    void focusedCellIsHeardAsTheCell_data();
    void focusedCellIsHeardAsTheCell();
    void cellTellsItsPlace_data();
    void cellTellsItsPlace();
    void cellTellsTheBlockOfItsColour();
    void arrowsWalkTheTable_data();
    void arrowsWalkTheTable();
    void cardTellsWhichElement_data();
    void cardTellsWhichElement();
    void returnPressesButtons_data();
    void returnPressesButtons();
    void keysThatPressNothing_data();
    void keysThatPressNothing();
    void escapeLeaves_data();
    void escapeLeaves();
    void escapeDoesNothing_data();
    void escapeDoesNothing();

    void focusMarkFromTheFirstShow_data();
    void focusMarkFromTheFirstShow();
    void contrastRatio_data();
    void contrastRatio();

    void toolkitTextsInRussian_data();
    void toolkitTextsInRussian();
    void textBoxMenuInRussian();
};

void AccessibilityTest::init()
{
    TestSupport::reset();
}

void AccessibilityTest::cleanup()
{
    TestSupport::reset();
}

void AccessibilityTest::cardIsHeardWithItsValues_data()
{
    QTest::addColumn<QList<int>>("opened");
    QTest::addColumn<QStringList>("expected"); // num, sig, mas, nam, oks

    QTest::newRow("iron") << QList<int>{26}
                          << QStringList{"Атомный номер: 26", "Химический символ: Fe",
                                         "Атомная масса: 55.845", "Название элемента: Железо",
                                         "Степени окисления: +2,+3"};
    QTest::newRow("iron, then hydrogen on the same card")
            << QList<int>{26, 1}
            << QStringList{"Атомный номер: 1", "Химический символ: H", "Атомная масса: 1.00794",
                           "Название элемента: Водород", "Степени окисления: -1,+1"};
}

void AccessibilityTest::cardIsHeardWithItsValues()
{
    QFETCH(QList<int>, opened);
    QFETCH(QStringList, expected);
    ElementWindow *card = nullptr;
    for (int n : opened) {
        Module::ElementNo = qint16(n);
        Module::ShowElement();
        card = WindowRegistry::find<ElementWindow>();
    }
    QVERIFY(card);
    GraphicButton *fields[] = {card->num(), card->sig(), card->mas(), card->nam(), card->oks()};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(heard(fields[i]), expected.at(i));
    // The description stays a readable text, no-break spaces and all.
    QAccessibleTextInterface *text = accessible(card->inf())->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), card->inf()->document()->toRawText());
}

void AccessibilityTest::everyCardControlHasAName()
{
    Module::ElementNo = 26;
    Module::ShowElement();
    auto *card = WindowRegistry::find<ElementWindow>();
    QSet<QString> names;
    const auto controls = card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 9);
    for (QWidget *control : controls) {
        const QString name = heard(control);
        QVERIFY2(name.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))),
                 qPrintable(control->objectName() + QStringLiteral(": ") + name));
        names.insert(name);
    }
    QCOMPARE(names.size(), 9);
}

void AccessibilityTest::resultIsOnePhraseWhenItOpens()
{
    // Always D: questions 1, 2, 8 and 10 are right.
    answerQuiz(QList<int>(10, 3));
    auto *result = WindowRegistry::find<ResultWindow>();
    QVERIFY(result);
    QVERIFY(QTest::qWaitForWindowActive(result));
    QWidget *first = TestSupport::control(result, "Комманда1");
    QCOMPARE(QApplication::focusWidget(), first);
    const QString phrase = QStringLiteral("Ваш результат - 40 %");
    QCOMPARE(heard(first), phrase);
    QCOMPARE(heard(result->pr()), phrase);
    QCOMPARE(heard(TestSupport::control(result, "Комманда3")), phrase);
    // On screen the parts keep their own captions.
    QCOMPARE(result->pr()->text(), QStringLiteral("40"));
}

void AccessibilityTest::answersAreListedByLetter_data()
{
    QTest::addColumn<QList<int>>("answered"); // letters given before, 0 A ... 3 D
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answers");

    // The tab order is A, D, B, C; a pupil reads the answers by their letters.
    QTest::newRow("question 1, as the test opens")
            << QList<int>{} << "1) Сколько химических элементов известно в наше время?"
            << "Варианты ответа: менее 102; 103 - 107; 108-115; более 116.";
    QTest::newRow("question 2, after answer B")
            << QList<int>{1}
            << "2) Какой элемент используется в качестве условного эталона относительной "
               "атомной массы?"
            << "Варианты ответа: водород; кислород; азот; углерод.";
    QTest::newRow("question 9, after eight answers D")
            << QList<int>(8, 3)
            << "9) Каково химическое количество метана, в образце которого содержится 18,06 * "
               "10^23 молекул?"
            << "Варианты ответа: 1; 2; 3; 4.";
    QTest::newRow("question 10, after nine answers C")
            << QList<int>(9, 2)
            << "10) Каково химическое количество серной кислоты в образце массой 392 г.?"
            << "Варианты ответа: 1; 2; 3; 4.";
}

void AccessibilityTest::answersAreListedByLetter()
{
    QFETCH(QList<int>, answered);
    QFETCH(QString, question);
    QFETCH(QString, answers);
    answerQuiz(answered);
    auto *test = WindowRegistry::find<TestWindow>();
    QVERIFY(test);
    QVERIFY(QTest::qWaitForWindowActive(test));
    GraphicButton *letters[] = {test->ansA(), test->ansB(), test->ansC(), test->ansD()};
    if (!answered.isEmpty())
        QCOMPARE(QApplication::focusWidget(), letters[answered.last()]);
    for (GraphicButton *answer : letters) {
        // Heard as "question, answer, the answers": the question labels every answer.
        QAccessibleInterface *a = accessible(answer);
        const auto labels = a->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), test->vopros());
        QCOMPARE(labels.first().first->text(QAccessible::Name).trimmed(), question);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ответ: ") + answer->text());
        QCOMPARE(a->text(QAccessible::Description), answers);
    }
}

void AccessibilityTest::buttonsWithoutActionAreLabels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("acting"); // the buttons with a click action; the rest label

    QTest::newRow("start") << "start" << QStringList{"Комманда1", "Комманда2", "Комманда3", "Test"};
    QTest::newRow("Help") << "Help" << QStringList{"Комманда1"};
    QTest::newRow("Tablica: group headers and period numbers")
            << "Tablica" << QStringList{"End", "full_end"};
    QTest::newRow("Element: the number sign and the value fields")
            << "Element" << QStringList{"Комманда1", "Комманда2"};
    QTest::newRow("Menu: the only test's note") << "Menu" << QStringList{"end", "exit", "t1"};
    QTest::newRow("Test: topic and question")
            << "Test" << QStringList{"ansA", "ansB", "ansC", "ansD", "end"};
    QTest::newRow("result: the three parts of the line") << "result" << QStringList{"end", "exit"};
}

void AccessibilityTest::buttonsWithoutActionAreLabels()
{
    QFETCH(QString, window);
    QFETCH(QStringList, acting);
    QWidget *w = showNamed(window);
    QVERIFY(w);
    // The tab ring, once round from the control in focus.
    QSet<QWidget *> ring;
    for (QWidget *at = QApplication::focusWidget(); at && !ring.contains(at);
         at = at->nextInFocusChain())
        ring.insert(at);
    QStringList heardAsButtons;
    int labels = 0;
    for (QAbstractButton *button : w->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        QAccessibleInterface *a = accessible(button);
        const bool pressable
                = actionsOf(button).contains(QAccessibleActionInterface::pressAction());
        if (a->role() == QAccessible::Button) {
            QVERIFY2(pressable, qPrintable(name));
            heardAsButtons << name;
            continue;
        }
        QCOMPARE(a->role(), QAccessible::StaticText);
        QVERIFY2(!pressable, qPrintable(name));
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(name));
        // A label still takes the focus in its place of the tab order.
        QVERIFY2(a->state().focusable, qPrintable(name));
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(name));
        QVERIFY2(ring.contains(button), qPrintable(name));
        ++labels;
    }
    heardAsButtons.sort();
    acting.sort();
    QCOMPARE(heardAsButtons, acting);
    QCOMPARE(labels > 0, window != u"start" && window != u"Help");
}

void AccessibilityTest::tableWindowHasAName()
{
    auto *table = WindowRegistry::window<TablicaWindow>();
    QCOMPARE(heard(table), QStringLiteral("Периодическая система элементов Д. И. Менделеева"));
    QCOMPARE(accessible(table)->role(), QAccessible::Window);
    // The caption bar stays empty.
    QVERIFY(table->windowTitle().trimmed().isEmpty());
}

void AccessibilityTest::cellKeysOpenTheCard_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");

    QTest::newRow("Return on H") << 1 << int(Qt::Key_Return) << QString();
    QTest::newRow("Enter on Fe") << 26 << int(Qt::Key_Enter) << QString();
    QTest::newRow("Return on 105") << 105 << int(Qt::Key_Return) << QString();
    QTest::newRow("Return after typing over Fe") << 26 << int(Qt::Key_Return) << "Zz";
}

void AccessibilityTest::cellKeysOpenTheCard()
{
    QFETCH(int, number);
    QFETCH(int, key);
    QFETCH(QString, typed);
    auto *table = showAndWait<TablicaWindow>();
    ElementCell *cell = table->cell(number);
    cell->setFocus(Qt::TabFocusReason);
    const QString before = typed.isEmpty() ? cell->text() : typed;
    if (!typed.isEmpty()) {
        cell->lineEdit()->selectAll();
        QTest::keyClicks(cell, typed);
    }
    QSignalSpy clicks(cell, &ElementCell::clicked);
    Module::ElementNo = 0;
    QTest::keyClick(cell, Qt::Key(key));
    QCOMPARE(clicks.count(), 1);
    auto *card = WindowRegistry::find<ElementWindow>();
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(Module::ElementNo, qint16(number));
    QCOMPARE(card->num()->text(), QString::number(number));
    // The key types nothing into the cell.
    QCOMPARE(cell->text(), before);
    QVERIFY(table->isVisible());
}

void AccessibilityTest::cellPressActionOpensTheCard_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("opens");

    QTest::newRow("H") << 1 << true;
    QTest::newRow("Fe") << 26 << true;
    QTest::newRow("105") << 105 << true;
    QTest::newRow("106, disabled") << 106 << false;
    QTest::newRow("109, disabled") << 109 << false;
}

void AccessibilityTest::cellPressActionOpensTheCard()
{
    QFETCH(int, number);
    QFETCH(bool, opens);
    auto *table = showAndWait<TablicaWindow>();
    ElementCell *cell = table->cell(number);
    QAccessibleInterface *a = accessible(cell);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), cell->toolTip());
    QCOMPARE(a->text(QAccessible::Value), cell->text());
    // The description says where the cell stands; the name is not said twice.
    QVERIFY(a->text(QAccessible::Description).startsWith(QStringLiteral("Период ")));
    QVERIFY(!a->text(QAccessible::Description).contains(cell->toolTip()));
    QCOMPARE(actionsOf(cell).contains(QAccessibleActionInterface::pressAction()), opens);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto *card = WindowRegistry::find<ElementWindow>();
    QCOMPARE(card != nullptr, opens);
    if (!opens)
        return;
    QTRY_VERIFY(card->isActiveWindow());
    QCOMPARE(card->num()->text(), QString::number(number));
    // As with a click, the cell had the focus first; the table keeps it for its return.
    QCOMPARE(TestSupport::focusedControl(table), cell);
    // The text can be read as from any line edit.
    QAccessibleTextInterface *text = a->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), cell->text());
}

void AccessibilityTest::focusedCellIsHeardAsTheCell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::newRow("H, in focus from the first show") << 1 << QString();
    QTest::newRow("Fe") << 26 << QString();
    QTest::newRow("Fe typed over") << 26 << "Zz";
}

void AccessibilityTest::focusedCellIsHeardAsTheCell()
{
    // What a screen reader reads on the focus: the control in focus is the cell's line edit once
    // the cell is used, and it must be heard as the cell, with its press action.
    QFETCH(int, number);
    QFETCH(QString, typed);
    auto *table = showAndWait<TablicaWindow>();
    ElementCell *cell = table->cell(number);
    cell->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cell->hasFocus());
    if (!typed.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), typed);
    QAccessibleInterface *focused = accessible(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->role(), QAccessible::EditableText);
    QCOMPARE(focused->text(QAccessible::Name), cell->toolTip());
    QCOMPARE(focused->text(QAccessible::Value), cell->text());
    QVERIFY(focused->state().focused);
    QVERIFY(focused->actionInterface());
    QVERIFY(focused->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    QCOMPARE(focused->textInterface()->text(0, focused->textInterface()->characterCount()),
             cell->text());
    // It stands in the cell's place in the window; the cell lists nothing inside.
    QCOMPARE(focused->parent(), accessible(table));
    QCOMPARE(accessible(cell)->childCount(), 0);
    QCOMPARE(accessible(cell)->text(QAccessible::Value), cell->text());
}

void AccessibilityTest::cellTellsItsPlace_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("place");

    QTest::newRow("H, first column") << 1 << "Период 1, группа I A, s-элемент";
    QTest::newRow("He, over the last column, coloured as the p-block")
            << 2 << "Период 1, группа VIII A, s-элемент";
    QTest::newRow("B, after the gap of period 2") << 5 << "Период 2, группа III A, p-элемент";
    QTest::newRow("Na, yellow") << 11 << "Период 3, группа I A, s-элемент";
    QTest::newRow("Fe, first of the triple header") << 26 << "Период 4, группа VIII B, d-элемент";
    QTest::newRow("Ni, last of the triple header") << 28 << "Период 4, группа VIII B, d-элемент";
    QTest::newRow("Kr, green") << 36 << "Период 4, группа VIII A, p-элемент";
    QTest::newRow("La, left of the III B column") << 57 << "Период 6, группа III B, d-элемент";
    QTest::newRow("Ce, row 8") << 58 << "Период 6, группа III B, лантаниды, f-элемент";
    QTest::newRow("Lu, end of row 8") << 71 << "Период 6, группа III B, лантаниды, f-элемент";
    QTest::newRow("Hf, after the lanthanides") << 72 << "Период 6, группа IV B, d-элемент";
    QTest::newRow("Th, row 9") << 90 << "Период 7, группа III B, актиниды, f-элемент";
    QTest::newRow("105") << 105 << "Период 7, группа V B, d-элемент";
    QTest::newRow("Mt, disabled") << 109 << "Период 7, группа VIII B, d-элемент";
}

void AccessibilityTest::cellTellsItsPlace()
{
    QFETCH(int, number);
    QFETCH(QString, place);
    auto *table = showAndWait<TablicaWindow>();
    ElementCell *cell = table->cell(number);
    QCOMPARE(accessible(cell)->text(QAccessible::Description), place);
    if (cell->isEnabled()) {
        // Also once the cell is used and its line edit has the focus.
        cell->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cell->hasFocus());
        QCOMPARE(accessible(QApplication::focusWidget())->text(QAccessible::Description), place);
    }
}

void AccessibilityTest::cellTellsTheBlockOfItsColour()
{
    // What the help text's legend says of each colour, each cell says of itself, in the
    // school's words ("d-элемент"); helium, coloured with the p-block, is an s-element.
    struct Colour
    {
        const char16_t *word; // as the legend names it
        QRgb shades[2];
    };
    const Colour colours[] = {{u"Жёлтая", {0xFFFF00, 0xFFFFC0}},
                              {u"Зелёный", {0x00FF00, 0xC0FFC0}},
                              {u"Красная", {0xFF8080, 0xFF8080}},
                              {u"Тёмно-бирюзовый", {0x00C0C0, 0x00C0C0}}};
    QHash<QRgb, QString> blockOf;
    const QStringList lines = HelpWindow::helpText().split(QStringLiteral("\r\n"));
    for (const Colour &c : colours) {
        const QString word = QString::fromUtf16(c.word);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&word](const QString &l) { return l.startsWith(word); });
        QVERIFY2(line != lines.end(), qPrintable(word));
        const QRegularExpressionMatch block
                = QRegularExpression(QStringLiteral("([SPDF])-элемент")).match(*line);
        QVERIFY2(block.hasMatch(), qPrintable(*line));
        for (QRgb shade : c.shades)
            blockOf.insert(shade, block.captured(1).toLower() + QStringLiteral("-элемент"));
    }
    auto *table = showAndWait<TablicaWindow>();
    for (const DesignedCell &designed : designedCells) {
        const QString block = designed.number == 2 ? QStringLiteral("s-элемент")
                                                   : blockOf.value(designed.background);
        QVERIFY2(!block.isEmpty(), qPrintable(QString::number(designed.background, 16)));
        const QString description
                = accessible(table->cell(designed.number))->text(QAccessible::Description);
        QVERIFY2(description.endsWith(QStringLiteral(", ") + block),
                 qPrintable(QStringLiteral("%1: %2").arg(designed.number).arg(description)));
    }
}

void AccessibilityTest::arrowsWalkTheTable_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("caret"); // where the caret ends when the focus stays, or -1

    const int none = Qt::NoModifier;
    QTest::newRow("Down from H to Li") << 1 << QList<int>{Qt::Key_Down} << none << 3 << -1;
    QTest::newRow("Up from Li to H") << 3 << QList<int>{Qt::Key_Up} << none << 1 << -1;
    QTest::newRow("Right from Be over the gap to B")
            << 4 << QList<int>{Qt::Key_Right} << none << 5 << -1;
    // (Left over a selected symbol goes to its start or one letter back, as the platform's line
    // edits do; the rows leave the selection first.)
    QTest::newRow("Left in the middle of Al moves the caret")
            << 13 << QList<int>{Qt::Key_End, Qt::Key_Left} << none << 13 << 1;
    QTest::newRow("Left at the start of Al: over the gap to Mg")
            << 13 << QList<int>{Qt::Key_Home, Qt::Key_Left} << none << 12 << -1;
    QTest::newRow("Left goes on at once from a cell it arrived at: Mg to Na")
            << 13 << QList<int>{Qt::Key_Home, Qt::Key_Left, Qt::Key_Left} << none << 11 << -1;
    QTest::newRow("Right through Fe, letter by letter, to Co")
            << 26 << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << none
            << 27 << -1;
    QTest::newRow("Right in the middle of Fe moves the caret")
            << 26 << QList<int>{Qt::Key_Home, Qt::Key_Right} << none << 26 << 1;
    QTest::newRow("Down from B to Al") << 5 << QList<int>{Qt::Key_Down} << none << 13 << -1;
    QTest::newRow("Up from B: nothing above") << 5 << QList<int>{Qt::Key_Up} << none << 5 << 1;
    QTest::newRow("Right from He: end of the row")
            << 2 << QList<int>{Qt::Key_Right} << none << 2 << 2;
    QTest::newRow("Down from Ra: nothing below")
            << 88 << QList<int>{Qt::Key_Down} << none << 88 << 2;
    QTest::newRow("Up from La to Y") << 57 << QList<int>{Qt::Key_Up} << none << 39 << -1;
    QTest::newRow("Down from La to Ac") << 57 << QList<int>{Qt::Key_Down} << none << 89 << -1;
    QTest::newRow("Down from Ac to the row of the lanthanides")
            << 89 << QList<int>{Qt::Key_Down} << none << 58 << -1;
    QTest::newRow("Down from Hf to Ku") << 72 << QList<int>{Qt::Key_Down} << none << 104 << -1;
    QTest::newRow("Down from Pr to Pa") << 59 << QList<int>{Qt::Key_Down} << none << 91 << -1;
    QTest::newRow("Right from 105: only disabled cells beyond")
            << 105 << QList<int>{Qt::Key_Right} << none << 105 << 2;
    QTest::newRow("Down from Mo to W") << 42 << QList<int>{Qt::Key_Down} << none << 74 << -1;
    QTest::newRow("Down from W past the disabled Sg to Pm")
            << 74 << QList<int>{Qt::Key_Down} << none << 61 << -1;
    QTest::newRow("Shift+Left selects in the cell")
            << 26 << QList<int>{Qt::Key_End, Qt::Key_Left} << int(Qt::ShiftModifier) << 26 << 1;
    QTest::newRow("Home and End stay in the cell")
            << 26 << QList<int>{Qt::Key_Home, Qt::Key_End} << none << 26 << 2;
    QTest::newRow("Ctrl+Right stays in the cell")
            << 26 << QList<int>{Qt::Key_Right} << int(Qt::ControlModifier) << 26 << 2;
}

void AccessibilityTest::arrowsWalkTheTable()
{
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    QFETCH(int, caret);
    auto *table = showAndWait<TablicaWindow>();
    table->cell(from)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(table->cell(from)->hasFocus());
    const QString before = table->cell(from)->text();
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(TestSupport::focusedControl(table), table->cell(to));
    QLineEdit *edit = table->cell(to)->lineEdit();
    if (caret >= 0) {
        QCOMPARE(edit->cursorPosition(), caret);
    } else {
        // As Tab arrives: the symbol selected, to be read or typed over.
        QCOMPARE(edit->selectedText(), edit->text());
        QTest::keyClicks(edit, QStringLiteral("Zz"));
        QCOMPARE(table->cell(to)->text(), QStringLiteral("Zz"));
    }
    // Nothing was typed on the way.
    QCOMPARE(table->cell(from)->text(), before);
}

void AccessibilityTest::cardTellsWhichElement_data()
{
    QTest::addColumn<QList<int>>("opened");
    QTest::addColumn<QString>("description");

    QTest::newRow("iron") << QList<int>{26} << "Железо, Fe, № 26, d-элемент";
    QTest::newRow("hydrogen, then iron on the same card")
            << QList<int>{1, 26} << "Железо, Fe, № 26, d-элемент";
    QTest::newRow("iron, then helium on the same card")
            << QList<int>{26, 2} << "Гелий, He, № 2, s-элемент";
    QTest::newRow("calcium") << QList<int>{20} << "Кальций, Ca, № 20, s-элемент";
    QTest::newRow("chlorine") << QList<int>{17} << "Хлор, Cl, № 17, p-элемент";
    QTest::newRow("uranium") << QList<int>{92} << "Уран, U, № 92, f-элемент";
    QTest::newRow("105, by the catalogue") << QList<int>{105} << "Нильсборий, Db, № 105, d-элемент";
}

void AccessibilityTest::cardTellsWhichElement()
{
    QFETCH(QList<int>, opened);
    QFETCH(QString, description);
    for (int n : opened) {
        Module::ElementNo = qint16(n);
        Module::ShowElement();
    }
    auto *card = WindowRegistry::find<ElementWindow>();
    QVERIFY(card);
    QCOMPARE(accessible(card)->text(QAccessible::Description), description);
    QCOMPARE(card->windowTitle(), QStringLiteral("Элемент!"));
}

void AccessibilityTest::returnPressesButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("then"); // the window shown afterwards, or empty for a label

    QTest::newRow("start, Помощь!, Return") << "start"
                                            << "Комманда3" << int(Qt::Key_Return) << "Help";
    QTest::newRow("start, Тесты, Enter") << "start"
                                         << "Test" << int(Qt::Key_Enter) << "Menu";
    QTest::newRow("Help, Выход") << "Help"
                                 << "Комманда1" << int(Qt::Key_Return) << "start";
    QTest::newRow("Tablica, Выход") << "Tablica"
                                    << "End" << int(Qt::Key_Return) << "start";
    QTest::newRow("Menu, test") << "Menu"
                                << "t1" << int(Qt::Key_Return) << "Test";
    QTest::newRow("Tablica, group header") << "Tablica"
                                           << "Комманда5" << int(Qt::Key_Return) << "";
    QTest::newRow("Menu, label") << "Menu"
                                 << "Комманда1" << int(Qt::Key_Enter) << "";
}

void AccessibilityTest::returnPressesButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, then);
    QWidget *w = nullptr;
    if (window == u"start")
        w = showAndWait<StartWindow>();
    else if (window == u"Help")
        w = showAndWait<HelpWindow>();
    else if (window == u"Tablica")
        w = showAndWait<TablicaWindow>();
    else
        w = showAndWait<MenuWindow>();
    auto *control = TestSupport::control<QPushButton>(w, button);
    control->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(control, &QAbstractButton::clicked);
    QTest::keyClick(control, Qt::Key(key));
    QCOMPARE(clicks.count(), 1);
    if (!then.isEmpty())
        QCOMPARE(TestSupport::openWindows(), QStringList{then});
}

void AccessibilityTest::keysThatPressNothing_data()
{
    QTest::addColumn<QString>("situation");

    QTest::newRow("Ctrl+Return on a button") << "ctrl";
    QTest::newRow("a held Return repeats no click") << "repeat";
    QTest::newRow("Return in the help text is a line break") << "help";
    QTest::newRow("Return in the description is a line break") << "inf";
    QTest::newRow("Return on a disabled cell") << "disabled";
}

void AccessibilityTest::keysThatPressNothing()
{
    QFETCH(QString, situation);
    if (situation == u"ctrl" || situation == u"repeat") {
        auto *start = showAndWait<StartWindow>();
        auto *help = TestSupport::control<QPushButton>(start, "Комманда3");
        help->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(help, &QAbstractButton::clicked);
        if (situation == u"ctrl") {
            QTest::keyClick(help, Qt::Key_Return, Qt::ControlModifier);
        } else {
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                               QStringLiteral("\r"), true);
            QApplication::sendEvent(help, &repeated);
        }
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(TestSupport::openWindows(), QStringList{"start"});
    } else if (situation == u"help" || situation == u"inf") {
        QPlainTextEdit *box = nullptr;
        if (situation == u"help") {
            box = TestSupport::control<QPlainTextEdit>(showAndWait<HelpWindow>(), "Текст1");
        } else {
            Module::ElementNo = 26;
            Module::ShowElement();
            box = WindowRegistry::find<ElementWindow>()->inf();
            QVERIFY(QTest::qWaitForWindowActive(box->window()));
        }
        box->setFocus(Qt::TabFocusReason);
        const int blocks = box->blockCount();
        const QStringList before = TestSupport::openWindows();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->blockCount(), blocks + 1);
        QCOMPARE(TestSupport::openWindows(), before);
    } else {
        auto *table = showAndWait<TablicaWindow>();
        QSignalSpy clicks(table->cell(106), &ElementCell::clicked);
        QTest::keyClick(table->cell(106), Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
    }
}

void AccessibilityTest::escapeLeaves_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("then");

    // As "Выход к таблице" on the card and "Выход" in Help.
    QTest::newRow("the card, focus on Выход") << "Element"
                                              << "Комманда1" << QStringList{"Tablica"};
    QTest::newRow("the card, focus in the description") << "Element"
                                                        << "inf" << QStringList{"Tablica"};
    QTest::newRow("the card, focus on the symbol") << "Element"
                                                   << "sig" << QStringList{"Tablica"};
    QTest::newRow("Help, focus in the text") << "Help"
                                             << "Текст1" << QStringList{"start"};
    QTest::newRow("Help, focus on Выход") << "Help"
                                          << "Комманда1" << QStringList{"start"};
}

void AccessibilityTest::escapeLeaves()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QStringList, then);
    QWidget *w = showNamed(window);
    QVERIFY(w);
    QWidget *control = TestSupport::control(w, focus);
    control->setFocus(Qt::TabFocusReason);
    QPointer<QWidget> gone = w;
    QTest::keyClick(control, Qt::Key_Escape);
    QCOMPARE(TestSupport::openWindows(), then);
    QTRY_VERIFY(gone.isNull());
    QVERIFY(!TestSupport::ended());
}

void AccessibilityTest::escapeDoesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("held"); // an auto-repeated press

    // No quiz or table is lost by a key.
    QTest::newRow("start") << "start"
                           << "Комманда1" << false;
    QTest::newRow("Tablica, on a cell") << "Tablica"
                                        << "q26" << false;
    QTest::newRow("Tablica, on Выход") << "Tablica"
                                       << "End" << false;
    QTest::newRow("Menu") << "Menu"
                          << "t1" << false;
    QTest::newRow("Test, on an answer") << "Test"
                                        << "ansA" << false;
    QTest::newRow("result") << "result"
                            << "exit" << false;
    QTest::newRow("the card, a held key repeats no press") << "Element"
                                                           << "Комманда1" << true;
}

void AccessibilityTest::escapeDoesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(bool, held);
    QWidget *w = showNamed(window);
    QVERIFY(w);
    QWidget *control = TestSupport::control(w, focus);
    control->setFocus(Qt::TabFocusReason);
    const QStringList before = TestSupport::openWindows();
    if (held) {
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"),
                           true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeated);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QCOMPARE(TestSupport::openWindows(), before);
    QCOMPARE(WindowRegistry::find<TestWindow>() != nullptr, window == u"Test");
}

void AccessibilityTest::focusMarkFromTheFirstShow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    // The first control of start and Help has the focus from the first show on.
    QTest::newRow("graphical button at first show") << "start"
                                                    << "Комманда1";
    QTest::newRow("text box at first show") << "Help"
                                            << "Текст1";
    QTest::newRow("graphical button, blue") << "Element"
                                            << "sig";
    QTest::newRow("small exit button") << "Element"
                                       << "Комманда2";
    QTest::newRow("description box") << "Element"
                                     << "inf";
    QTest::newRow("standard button") << "Tablica"
                                     << "Комманда5";
    QTest::newRow("cell, pale yellow") << "Tablica"
                                       << "q1";
    QTest::newRow("cell, red") << "Tablica"
                               << "q26";
    QTest::newRow("cell, turquoise") << "Tablica"
                                     << "q58";
    QTest::newRow("cell, green") << "Tablica"
                                 << "q14";
}

void AccessibilityTest::focusMarkFromTheFirstShow()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QWidget *w = nullptr;
    if (window == u"start") {
        w = showAndWait<StartWindow>();
    } else if (window == u"Help") {
        w = showAndWait<HelpWindow>();
    } else if (window == u"Tablica") {
        w = showAndWait<TablicaWindow>();
    } else {
        Module::ElementNo = 26;
        Module::ShowElement();
        w = WindowRegistry::find<ElementWindow>();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QWidget *control = TestSupport::control(w, name);
    QVERIFY(control);
    // No key has been pressed in the window: the style would not show its own mark yet.
    QVERIFY(!w->testAttribute(Qt::WA_KeyboardFocusChange));
    if (!control->hasFocus())
        control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());

    QColor own;
    if (auto *graphic = qobject_cast<GraphicButton *>(control))
        own = graphic->backgroundColor();
    else if (qobject_cast<QPushButton *>(control))
        own = control->palette().color(QPalette::Button);
    else
        own = control->palette().color(QPalette::Base);

    const QImage marked = control->grab().toImage();
    const int wd = marked.width() - 1;
    const int ht = marked.height() - 1;
    // Both pixels of the mark's width on each of the four sides.
    const QPoint ring[] = {{wd / 2, 0}, {wd / 2, 1}, {wd / 2, ht}, {wd / 2, ht - 1},
                           {0, ht / 2}, {1, ht / 2}, {wd, ht / 2}, {wd - 1, ht / 2}};
    for (const QPoint &p : ring) {
        const QColor seen = marked.pixelColor(p);
        QVERIFY2(FocusMarkStyle::contrast(seen, own) >= 3.0,
                 qPrintable(QStringLiteral("%1 at %2,%3 against %4: %5")
                                    .arg(seen.name())
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(own.name())
                                    .arg(FocusMarkStyle::contrast(seen, own))));
    }

    // Without the focus the control is drawn exactly as the desktop's style draws it.
    control->clearFocus();
    QTRY_VERIFY(!control->hasFocus());
    const QImage plain = control->grab().toImage();
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    control->setStyle(proxy->baseStyle());
    const QImage desktop = control->grab().toImage();
    control->setStyle(nullptr);
    QCOMPARE(plain, desktop);
}

void AccessibilityTest::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("mark"); // the mark on a

    // Known values of the guidelines' formula.
    QTest::newRow("black on white")
            << QColor(Qt::black) << QColor(Qt::white) << 21.0 << QColor(Qt::white);
    QTest::newRow("grey 777 on white")
            << QColor(0x777777) << QColor(Qt::white) << 4.48 << QColor(Qt::black);
    QTest::newRow("a colour on itself")
            << QColor(0xC0C0FF) << QColor(0xC0C0FF) << 1.0 << QColor(Qt::black);
    QTest::newRow("navy takes a white mark")
            << QColor(0x000080) << QColor(Qt::white) << 16.0 << QColor(Qt::white);
}

void AccessibilityTest::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QFETCH(QColor, mark);
    QVERIFY(qAbs(FocusMarkStyle::contrast(a, b) - ratio) < 0.01 * ratio);
    QCOMPARE(FocusMarkStyle::contrast(a, b), FocusMarkStyle::contrast(b, a));
    QCOMPARE(FocusMarkStyle::markColour(a), mark);
}

void AccessibilityTest::toolkitTextsInRussian_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");

    QTest::newRow("text box menu, undo") << "QLineEdit"
                                         << "&Undo";
    QTest::newRow("text box menu, select all") << "QLineEdit"
                                               << "Select All";
    QTest::newRow("multi-line box menu, copy") << "QWidgetTextControl"
                                               << "&Copy";
    QTest::newRow("scroll bar menu") << "QScrollBar"
                                     << "Scroll here";
    QTest::newRow("message box button") << "QPlatformTheme"
                                        << "Cancel";
}

void AccessibilityTest::toolkitTextsInRussian()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QString text = QCoreApplication::translate(qPrintable(context), qPrintable(source));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))), qPrintable(text));
}

void AccessibilityTest::textBoxMenuInRussian()
{
    auto *help = showAndWait<HelpWindow>();
    auto *table = showAndWait<TablicaWindow>();
    QLineEdit *cell = table->cell(26)->lineEdit();
    QPlainTextEdit *text = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    for (QMenu *menu : {cell->createStandardContextMenu(), text->createStandardContextMenu()}) {
        int named = 0;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++named;
            QVERIFY2(action->text().contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))),
                     qPrintable(action->text()));
        }
        QVERIFY(named >= 5);
        delete menu;
    }
}

CHEMREF_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
