// The periodic table window: its 109 cells, the title, the headers and the exit buttons as
// designed, and what a click or typing does to a cell.
#include "TestSupport.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Module.h"
#include "widgets/FocusMarkStyle.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/ProgramIcon.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

// The cell table of the periodic table window as designed: number, text, left, top (twips),
// background, black text or the system colour, point size, tooltip, enabled.
struct DesignedCell
{
    // Runs from 1 without gaps in the table below, so the row of element n is designedCells[n -
    // 1]; usedCellKeepsItsColour() finds its row that way. The cell's object name is made from it
    // too, as in q26.
    int number;
    const char16_t *text;
    // Twips::rect() turns these into pixels at 15 twips to the pixel: H at 480, 1200 lands at 32,
    // 80. Neighbouring cells of a block are 600 twips, or 40 pixels, apart.
    int left, top;
    // Written without an alpha byte. QColor's constructor from a QRgb ignores alpha, so the
    // colours compared in the tests are opaque.
    QRgb background;
    // True expects black text; false expects themeText, the text colour that initTestCase() gives
    // the whole application.
    bool black;
    // An upper limit rather than an exact value: cells() accepts a smaller font as well.
    qreal size;
    // The form matters as well as the wording: clickOpensTheCard() cuts the element's name out
    // between " - " and the next space.
    const char16_t *tooltip;
    // False for 106 to 109 alone. Those rows are left out of clickOpensTheCard() and are the ones
    // that disabledCellsDoNothing() runs on.
    bool enabled;
};

// Keep the rows in the order of their numbers, although the places are not in that order: 58 to 71
// and 90 to 103 lie in the two separate lower rows, while 72 and 104 continue the rows above.
const DesignedCell designedCells[] = {
        {1, u"H", 480, 1200, 0xFFFFC0, false, 15.75, u"№1 - Водород", true},
        {2, u"He", 10800, 1200, 0xC0FFC0, false, 15.75, u"№2 - Гелий", true},
        {3, u"Li", 480, 1800, 0xFFFFC0, false, 15.75, u"№3 - Литий", true},
        {4, u"Be", 1080, 1800, 0xFFFFC0, false, 15.75, u"№4 - Бериллий", true},
        {5, u"B", 7800, 1800, 0xC0FFC0, false, 15.75, u"№5 - Бор", true},
        {6, u"C", 8400, 1800, 0xC0FFC0, false, 15.75, u"№6 - Углерод", true},
        {7, u"N", 9000, 1800, 0xC0FFC0, false, 15.75, u"№7 - Азот", true},
        {8, u"O", 9600, 1800, 0xC0FFC0, false, 15.75, u"№8 - Кислород", true},
        {9, u"F", 10200, 1800, 0xC0FFC0, false, 15.75, u"№9 - Фтор", true},
        {10, u"Ne", 10800, 1800, 0xC0FFC0, false, 14.25, u"№10 - Неон", true},
        {11, u"Na", 480, 2400, 0xFFFF00, false, 15.75, u"№11 - Натрий", true},
        {12, u"Mg", 1080, 2400, 0xFFFF00, false, 14.25, u"№12 - Магний", true},
        {13, u"Al", 7800, 2400, 0x00FF00, false, 15.75, u"№13 - Алюминий", true},
        {14, u"Si", 8400, 2400, 0x00FF00, false, 15.75, u"№14 - Кремний", true},
        {15, u"P", 9000, 2400, 0x00FF00, false, 15.75, u"№15 - Фосфор", true},
        {16, u"S", 9600, 2400, 0x00FF00, false, 15.75, u"№16 - Сера", true},
        {17, u"Cl", 10200, 2400, 0x00FF00, false, 15.75, u"№17 - Хлор", true},
        {18, u"Ar", 10800, 2400, 0x00FF00, false, 15.75, u"№18 - Аргон", true},
        {19, u"K", 480, 3000, 0xFFFF00, false, 15.75, u"№19 - Калий", true},
        {20, u"Ca", 1080, 3000, 0xFFFF00, false, 15.75, u"№20 - Кальций", true},
        {21, u"Sc", 1800, 3000, 0xFF8080, false, 15.75, u"№21 - Скандий", true},
        {22, u"Ti", 2400, 3000, 0xFF8080, false, 15.75, u"№22 - Титан", true},
        {23, u"V", 3000, 3000, 0xFF8080, false, 15.75, u"№23 - Ванадий", true},
        {24, u"Cr", 3600, 3000, 0xFF8080, false, 15.75, u"№24 - Хром", true},
        {25, u"Mn", 4200, 3000, 0xFF8080, false, 14.25, u"№25 - Марганец", true},
        {26, u"Fe", 4800, 3000, 0xFF8080, false, 15.75, u"№26 - Железо", true},
        {27, u"Co", 5400, 3000, 0xFF8080, false, 15.75, u"№27 - Кобальт", true},
        {28, u"Ni", 6000, 3000, 0xFF8080, false, 15.75, u"№28 - Никель", true},
        {29, u"Cu", 6600, 3000, 0xFF8080, false, 15.75, u"№29 - Медь", true},
        {30, u"Zn", 7200, 3000, 0xFF8080, false, 15.75, u"№30 - Цинк", true},
        {31, u"Ga", 7800, 3000, 0x00FF00, false, 15.75, u"№31 - Галлий", true},
        {32, u"Ge", 8400, 3000, 0x00FF00, false, 15.75, u"№32 - Германий", true},
        {33, u"As", 9000, 3000, 0x00FF00, false, 15.75, u"№33 - Мышьяк", true},
        {34, u"Se", 9600, 3000, 0x00FF00, false, 15.75, u"№34 - Селен", true},
        {35, u"Br", 10200, 3000, 0x00FF00, false, 15.75, u"№35 - Бром", true},
        {36, u"Kr", 10800, 3000, 0x00FF00, false, 15.75, u"№36 - Криптон", true},
        {37, u"Rb", 480, 3600, 0xFFFF00, true, 15.75, u"№37 - Рубидий", true},
        {38, u"Sr", 1080, 3600, 0xFFFF00, true, 15.75, u"№38 - Стронций", true},
        {39, u"Y", 1800, 3600, 0xFF8080, true, 15.75, u"№39 - Иттрий", true},
        {40, u"Zr", 2400, 3600, 0xFF8080, true, 15.75, u"№40 - Цирконий", true},
        {41, u"Nb", 3000, 3600, 0xFF8080, true, 15.75, u"№41 - Ниобий", true},
        {42, u"Mo", 3600, 3600, 0xFF8080, true, 14.25, u"№42 - Молибден", true},
        {43, u"Tc", 4200, 3600, 0xFF8080, true, 15.75, u"№43 - Технеций", true},
        {44, u"Ru", 4800, 3600, 0xFF8080, true, 15.75, u"№44 - Рутений", true},
        {45, u"Rh", 5400, 3600, 0xFF8080, true, 15.75, u"№45 - Родий", true},
        {46, u"Pd", 6000, 3600, 0xFF8080, true, 15.75, u"№46 - Палладий", true},
        {47, u"Ag", 6600, 3600, 0xFF8080, true, 15.75, u"№47 - Серебро", true},
        {48, u"Cd", 7200, 3600, 0xFF8080, true, 15.75, u"№48 - Кадмий", true},
        {49, u"In", 7800, 3600, 0x00FF00, true, 15.75, u"№49 - Индий", true},
        {50, u"Sn", 8400, 3600, 0x00FF00, true, 15.75, u"№50 - Олово", true},
        {51, u"Sb", 9000, 3600, 0x00FF00, true, 15.75, u"№51 - Сурьма", true},
        {52, u"Te", 9600, 3600, 0x00FF00, true, 15.75, u"№52 - Теллур", true},
        {53, u"I", 10200, 3600, 0x00FF00, true, 15.75, u"№53 - Йод", true},
        {54, u"Xe", 10800, 3600, 0x00FF00, true, 15.75, u"№54 - Ксенон", true},
        {55, u"Cs", 480, 4200, 0xFFFF00, true, 15.75, u"№55 - Цезий", true},
        {56, u"Ba", 1080, 4200, 0xFFFF00, true, 15.75, u"№56 - Барий", true},
        {57, u"La", 1680, 4200, 0xFF8080, false, 15.75, u"№57 - Лантан", true},
        {58, u"Ce", 1920, 5400, 0x00C0C0, false, 15.75, u"№58 - Церий", true},
        {59, u"Pr", 2520, 5400, 0x00C0C0, false, 15.75, u"№59 - Празеодим", true},
        {60, u"Nd", 3120, 5400, 0x00C0C0, false, 14.25, u"№60 - Неодим", true},
        {61, u"Pm", 3720, 5400, 0x00C0C0, false, 15.75, u"№61 - Прометий", true},
        {62, u"Sm", 4320, 5400, 0x00C0C0, false, 12.75, u"№62 - Самарий", true},
        {63, u"Eu", 4920, 5400, 0x00C0C0, false, 15.75, u"№63 - Европий", true},
        {64, u"Gd", 5520, 5400, 0x00C0C0, false, 15.75, u"№64 - Гадолиний", true},
        {65, u"Tb", 6120, 5400, 0x00C0C0, false, 15.75, u"№65 - Тербий", true},
        {66, u"Dy", 6720, 5400, 0x00C0C0, false, 15.75, u"№66 - Диспрозий", true},
        {67, u"Ho", 7320, 5400, 0x00C0C0, false, 15.75, u"№67 - Гольмий", true},
        {68, u"Er", 7920, 5400, 0x00C0C0, false, 15.75, u"№68 - Эрбий", true},
        {69, u"Tm", 8520, 5400, 0x00C0C0, false, 12.75, u"№69 - Тулий", true},
        {70, u"Yb", 9120, 5400, 0x00C0C0, false, 15.75, u"№70 - Иттербий", true},
        {71, u"Lu", 9720, 5400, 0x00C0C0, true, 15.75, u"№71 - Лютеций", true},
        {72, u"Hf", 2400, 4200, 0xFF8080, true, 15.75, u"№72 - Гафний", true},
        {73, u"Ta", 3000, 4200, 0xFF8080, true, 15.75, u"№73 - Тантал", true},
        {74, u"W", 3600, 4200, 0xFF8080, true, 15.75, u"№74 - Вольфрам", true},
        {75, u"Re", 4200, 4200, 0xFF8080, true, 15.75, u"№75 - Рений", true},
        {76, u"Os", 4800, 4200, 0xFF8080, true, 15.75, u"№76 - Осмий", true},
        {77, u"Ir", 5400, 4200, 0xFF8080, true, 15.75, u"№77 - Иридий", true},
        {78, u"Pt", 6000, 4200, 0xFF8080, true, 15.75, u"№78 - Платина", true},
        {79, u"Au", 6600, 4200, 0xFF8080, true, 15.75, u"№79 - Золото", true},
        {80, u"Hg", 7200, 4200, 0xFF8080, true, 15.75, u"№80 - Ртуть", true},
        {81, u"Tl", 7800, 4200, 0x00FF00, true, 15.75, u"№81 - Таллий", true},
        {82, u"Pb", 8400, 4200, 0x00FF00, true, 15.75, u"№82 - Свинец", true},
        {83, u"Bi", 9000, 4200, 0x00FF00, true, 15.75, u"№83 - Висмут", true},
        {84, u"Po", 9600, 4200, 0x00FF00, true, 15.75, u"№84 - Полоний", true},
        {85, u"At", 10200, 4200, 0x00FF00, true, 15.75, u"№85 - Астат", true},
        {86, u"Rn", 10800, 4200, 0x00FF00, true, 15.75, u"№86 - Радон", true},
        {87, u"Fr", 480, 4800, 0xFFFF00, true, 15.75, u"№87 - Франций", true},
        {88, u"Ra", 1080, 4800, 0xFFFF00, true, 15.75, u"№88 - Радий", true},
        {89, u"Ac", 1680, 4800, 0xFF8080, false, 15.75, u"№89 - Актиний", true},
        {90, u"Th", 1920, 6000, 0x00C0C0, false, 15.75, u"№90 - Торий", true},
        {91, u"Pa", 2520, 6000, 0x00C0C0, false, 15.75, u"№91 - Протактиний", true},
        {92, u"U", 3120, 6000, 0x00C0C0, false, 15.75, u"№92 - Уран", true},
        {93, u"Np", 3720, 6000, 0x00C0C0, false, 14.25, u"№93 - Нептуний", true},
        {94, u"Pu", 4320, 6000, 0x00C0C0, false, 15.75, u"№94 - Плутоний", true},
        {95, u"Am", 4920, 6000, 0x00C0C0, false, 12.75, u"№95 - Америций", true},
        {96, u"Cm", 5520, 6000, 0x00C0C0, false, 14.25, u"№96 - Кюрий", true},
        {97, u"Bk", 6120, 6000, 0x00C0C0, false, 15.75, u"№97 - Берклий", true},
        {98, u"Cf", 6720, 6000, 0x00C0C0, false, 15.75, u"№98 - Калифорний", true},
        {99, u"Es", 7320, 6000, 0x00C0C0, false, 15.75, u"№99 - Эйнштейний", true},
        {100, u"Fm", 7920, 6000, 0x00C0C0, false, 14.25, u"№100 - Фермий", true},
        {101, u"Md", 8520, 6000, 0x00C0C0, false, 12.75, u"№101 - Менделевий", true},
        {102, u"No", 9120, 6000, 0x00C0C0, false, 15.75, u"№102 - Нобелий", true},
        {103, u"Lr", 9720, 6000, 0x00C0C0, true, 15.75, u"№103 - Лоуренсий", true},
        {104, u"Ku", 2400, 4800, 0xFF8080, true, 15.75, u"№104 - Курчатовий (Резерфордий)", true},
        {105, u"Ns", 3000, 4800, 0xFF8080, true, 15.75, u"№105 - Нильсборий (Дубний)", true},
        {106, u"Sg", 3600, 4800, 0xFF8080, true, 15.75, u"№106 - Сиборгий", false},
        {107, u"Bh", 4200, 4800, 0xFF8080, true, 15.75, u"№107 - Борий", false},
        {108, u"Hs", 4800, 4800, 0xFF8080, true, 15.75, u"№108 - Хассий", false},
        {109, u"Mt", 5400, 4800, 0xFF8080, true, 14.25, u"№109 - Мейтнерий", false},
};

// The face the design names. The tests compare a font with FontBook::family(comicSans) and not
// with this text, so they hold for whatever family the font book gives for it.
const QString comicSans = QStringLiteral("Comic Sans MS");

// A desktop theme whose text and button colours differ from black and from every colour of the
// design, so that "the system's colour" can be told apart from a colour the design sets.
const QColor themeText(0x20, 0x40, 0x80);
// The headers must show this colour, since they set none of their own; the exit buttons must not,
// since the design gives them 0xC0C0FF.
const QColor themeButton(0xD8, 0xD0, 0xB8);

// Shows the table through the registry and waits until it is on the screen, because grabs, focus
// and clicks need a window that is really there. The caller gets a plain pointer and must not
// delete it.
TablicaWindow *openTable()
{
    // Asking the registry again while the table exists is also how typedTextStays() and
    // selectionWhenTheFocusLeaves() bring it back to the front.
    auto *table = WindowRegistry::show<TablicaWindow>();
    if (!QTest::qWaitForWindowExposed(table))
        qWarning("the table was not exposed");
    // Returned even after the warning: a helper that returns a value cannot use QVERIFY, so a
    // table that was never exposed shows up in the caller's own checks.
    return table;
}

// A style that paints a line edit's background as the Windows style does (QWindowsVistaStyle, on
// Windows only): in the palette's colour where the line edit's own palette sets it, else in the
// theme's white.
class OwnPaletteOnlyStyle : public QProxyStyle
{
public:
    // The proxy style takes ownership of the Fusion style made here. Fusion is built into Qt
    // Widgets, so this style can be had on every platform, unlike the Windows style it stands for.
    OwnPaletteOnlyStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    // Changes a single primitive, the panel behind a line edit's text; the text, caret and
    // selection are still drawn by the base style.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The resolve mask records which roles a palette sets itself. A colour that the line edit
        // merely inherits from its cell leaves the bit for Base clear, although palette().color()
        // would return the right colour.
        if (element == PE_PanelLineEdit
            && !(option->palette.resolveMask() & (1 << QPalette::Base))) {
            // White instead of the cell's colour is what usedCellKeepsItsColour() then sees in the
            // corner pixel, so a line edit without its own Base fails there.
            painter->fillRect(option->rect, Qt::white);
            return;
        }
        // Other primitives, and line edits whose palette does set Base, look as they do in Fusion.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The card's number field, or an empty text when no card is open.
QString cardNumber()
{
    // A card that exists but is hidden counts as closed. Comparing the result with a number
    // therefore fails cleanly when there is no card, where calling num() directly would follow a
    // null pointer.
    ElementWindow *card = WindowRegistry::find<ElementWindow>();
    return card && card->isVisible() ? card->num()->text() : QString();
}

// Types a text key by key, Cyrillic letters included.
void type(QWidget *target, const QString &text)
{
    // A line edit inserts the text that the key event carries, so the key code may stay unknown;
    // that is what lets letters without a Qt key through. An empty text sends nothing, which the
    // "H emptied" row relies on.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The cell as it looks, for telling a shown selection from none.
QImage look(QWidget *cell)
{
    // Grabbing renders the child widgets too, so for a used cell the picture includes the line
    // edit lying over it, with its selection if that is painted.
    return cell->grab().toImage();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table of rows for the slot of the same name, which then runs once for
// each row and reads its values with QFETCH. The tests share the application's palette, the
// registry's windows and Module::ElementNo, so each run starts and ends with a reset.
class TablicaTest : public QObject
{
    Q_OBJECT

private slots:
    // Called once before the first test, so the themed palette is in force before any test opens a
    // window.
    void initTestCase();
    void cleanupTestCase();
    // Called before every row as well as before every test without rows, so no row depends on the
    // one before it.
    void init() { TestSupport::reset(); }
    // Also called after a failed check, which leaves the test function at once and would otherwise
    // leave its windows open for the next row.
    void cleanup() { TestSupport::reset(); }

    void window();
    // The columns a _data slot adds must agree in name and type with the QFETCH lines of its test,
    // and the values must be streamed in the order of the columns; a mismatch is found only when
    // the test runs.
    void cells_data();
    void cells();
    void cellLooksLikeALineEdit_data();
    void cellLooksLikeALineEdit();
    void usedCellKeepsItsColour_data();
    void usedCellKeepsItsColour();
    void tooltipOnHover_data();
    void tooltipOnHover();
    void title();
    void headers_data();
    void headers();
    void exitButtons_data();
    void exitButtons();
    void clickOpensTheCard_data();
    void clickOpensTheCard();
    void firstPressStartsASelection_data();
    void firstPressStartsASelection();
    void typedTextStays_data();
    void typedTextStays();
    void selectionWhenTheFocusLeaves_data();
    void selectionWhenTheFocusLeaves();
    void tabOrder_data();
    void tabOrder();
    void disabledCellsDoNothing_data();
    void disabledCellsDoNothing();

private:
    // The palette found at the start, kept from initTestCase() to cleanupTestCase().
    QPalette m_originalPalette;
};

void TablicaTest::initTestCase()
{
    // Saved before the theme goes in; the theme is a copy with three roles replaced, so the other
    // colours stay the platform's.
    m_originalPalette = QApplication::palette();
    QPalette theme = m_originalPalette;
    // setColor() without a colour group sets the active, inactive and disabled groups alike, which
    // is why cells() can expect themeText in an inactive window too.
    theme.setColor(QPalette::Text, themeText);
    theme.setColor(QPalette::WindowText, themeText);
    theme.setColor(QPalette::Button, themeButton);
    QApplication::setPalette(theme);
}

void TablicaTest::cleanupTestCase()
{
    QApplication::setPalette(m_originalPalette);
}

// Checks the window as the registry hands it out and again after it is shown, so a place or size
// that changes only on showing is noticed.
void TablicaTest::window()
{
    auto *table = WindowRegistry::window<TablicaWindow>();
    QCOMPARE(table->objectName(), QStringLiteral("Tablica"));
    // No caption: nothing readable in the title bar.
    QVERIFY2(table->windowTitle().trimmed().isEmpty(), qPrintable(table->windowTitle()));
    // Needed before the comparison below: two missing icons would give two empty images, and those
    // are equal.
    QVERIFY(!table->windowIcon().isNull());
    // QIcon has no equality operator, so the icons are compared by the pixels they give at one
    // size.
    QCOMPARE(table->windowIcon().pixmap(48).toImage(), ProgramIcon::icon().pixmap(48).toImage());
    // No window font: the controls without one use the toolkit's default.
    QVERIFY(!table->testAttribute(Qt::WA_SetFont));
    // The attribute tells that no font was set on the window, this line that what it ends up with
    // is the application's font; a font could differ without the attribute or be set to the same
    // value.
    QCOMPARE(table->font(), QApplication::font());

    const QRect client = Twips::rect(60, 450, 11400, 6600);
    // Pins Twips::rect() to plain numbers: 60 / 15 = 4, 450 / 15 = 30, 11400 / 15 = 760 and 6600 /
    // 15 = 440. Other tests use the function for their expected places, so an error in it would
    // otherwise cancel out.
    QCOMPARE(client, QRect(4, 30, 760, 440));
    QCOMPARE(table->geometry(), client);
    openTable();
    QCOMPARE(table->geometry(), client);

    // 109 cells, one title, 27 headers and two exit buttons, and nothing else that takes input:
    // the only line edits are those that cells lay over themselves.
    QCOMPARE(table->findChildren<ElementCell *>().size(), 109);
    // How many there are is left open, because a cell gets its line edit when it is first used;
    // what counts is that each one belongs to a cell.
    for (QLineEdit *edit : table->findChildren<QLineEdit *>())
        QVERIFY(qobject_cast<ElementCell *>(edit->parentWidget()));
    QCOMPARE(table->findChildren<QPlainTextEdit *>().size(), 1);
    // The exit buttons are counted here as push buttons too, and alone in the next line: 29 in all
    // less 2 leaves the 27 headers.
    QCOMPARE(table->findChildren<QPushButton *>().size(), 27 + 2);
    QCOMPARE(table->findChildren<GraphicButton *>().size(), 2);
}

void TablicaTest::cells_data()
{
    // The place stays in twips here and is converted in the test, so the same value can be
    // compared with TablicaWindow::cellPlace() as it is.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("black");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("enabled");
    for (const DesignedCell &c : designedCells) {
        // Names the row after the cell, such as "q26 Fe", so that a single cell can be run from
        // the command line and a failure says which cell it was.
        QTest::addRow("q%d %s", c.number, qPrintable(QString::fromUtf16(c.text)))
                << c.number << QString::fromUtf16(c.text) << QPoint(c.left, c.top)
                << QColor(c.background) << c.black << c.size << QString::fromUtf16(c.tooltip)
                << c.enabled;
    }
}

// Holds one cell against its row of the design: first its place, then the text, colours, font and
// pointer, and last that the line edit over it has taken the same settings.
void TablicaTest::cells()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    QFETCH(QColor, background);
    QFETCH(bool, black);
    QFETCH(qreal, size);
    QFETCH(QString, tooltip);
    QFETCH(bool, enabled);

    // Asked of the class before a window is open, so an error in the table of places is told apart
    // from one in laying out the cells.
    QCOMPARE(TablicaWindow::cellPlace(number), place);

    TablicaWindow *table = openTable();
    auto *cell = TestSupport::control<ElementCell>(table, QStringLiteral("q%1").arg(number));
    QVERIFY(cell);
    // Cells are 495 twips square, which is 33 pixels and leaves a gap of 7 pixels to a neighbour
    // 40 pixels further on.
    QCOMPARE(cell->geometry(), Twips::rect(place.x(), place.y(), 495, 495));
    QCOMPARE(cell->text(), text);
    // From here on the cell is in its used state, with a line edit over it. Asking for it is
    // enough; no click or key is needed.
    QLineEdit *edit = cell->lineEdit();
    // The line edit covers the whole cell from 0, 0, so a point in the cell's coordinates is the
    // same point in the line edit's. tooltipOnHover() and clickOpensTheCard() depend on this.
    QCOMPARE(edit->geometry(), cell->rect());
    QCOMPARE(edit->text(), text);
    QVERIFY(!edit->isReadOnly());
    // The alignment also holds a vertical flag, so it has to be masked before it can be compared
    // with AlignLeft.
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(edit->hasFrame());

    // An enabled cell is drawn from the active or the inactive colours, depending on its window,
    // and a disabled one from the disabled colours. Only the groups that can be seen are checked.
    const QList<QPalette::ColorGroup> shownIn = enabled
            ? QList<QPalette::ColorGroup>{QPalette::Active, QPalette::Inactive}
            : QList<QPalette::ColorGroup>{QPalette::Disabled};
    for (QPalette::ColorGroup group : shownIn)
        QCOMPARE(cell->palette().color(group, QPalette::Base), background);
    // No text colour is asked of the disabled cells, for which the table's "black" column
    // therefore has no effect here.
    if (enabled) {
        // Black where the design sets it, else the desktop's text colour.
        const QColor expectedText = black ? QColor(Qt::black) : themeText;
        QCOMPARE(cell->palette().color(QPalette::Active, QPalette::Text), expectedText);
        QCOMPARE(cell->palette().color(QPalette::Inactive, QPalette::Text), expectedText);
    }

    // The design's size, or a smaller one where the face used is wider (tst_fontsets).
    QVERIFY2(cell->font().pointSizeF() <= size,
             qPrintable(QString::number(cell->font().pointSizeF())));
    QVERIFY(cell->font().bold());
    QCOMPARE(cell->font().family(), FontBook::family(comicSans));

    QCOMPARE(cell->toolTip(), tooltip);
    // The tooltip's text doubles as the name that a screen reader gets, which would otherwise have
    // just the symbol to read.
    QCOMPARE(cell->accessibleName(), tooltip);
    QCOMPARE(cell->isEnabled(), enabled);
    // Cell 1 is the one exception in the design: it keeps the arrow where the others show the text
    // pointer.
    QCOMPARE(cell->cursor().shape(), number == 1 ? Qt::ArrowCursor : Qt::IBeamCursor);
    // The line edit over a used cell shows the same pointer, palette and font.
    QCOMPARE(edit->cursor().shape(), cell->cursor().shape());
    // Compares the colours as the palettes resolve them, and an inherited colour passes as well.
    // Whether a style really paints it is the matter of usedCellKeepsItsColour().
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base),
             cell->palette().color(QPalette::Active, QPalette::Base));
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text),
             cell->palette().color(QPalette::Active, QPalette::Text));
    QCOMPARE(edit->font(), cell->font());
    QCOMPARE(edit->isEnabled(), enabled);
}

void TablicaTest::cellLooksLikeALineEdit_data()
{
    QTest::addColumn<int>("number");
    // Disabled cells are included, since they draw themselves too and must look like a disabled
    // line edit.
    for (const DesignedCell &c : designedCells)
        QTest::addRow("q%d %s", c.number, qPrintable(QString::fromUtf16(c.text))) << c.number;
}

void TablicaTest::cellLooksLikeALineEdit()
{
    // A cell not used yet draws itself; pixel for pixel it must be the line edit it becomes,
    // set up as the table sets up a cell, in the same window and state.
    QFETCH(int, number);
    TablicaWindow *table = openTable();
    ElementCell *cell = table->cell(number);
    QVERIFY(!cell->existingLineEdit() || number == 1); // cell 1 has the focus from the start
    // A child of the table, so that it takes the same style and window state as the cell. It lives
    // on the stack and leaves the table by itself when the test function ends, also after a failed
    // check.
    QLineEdit reference(table);
    reference.setGeometry(cell->geometry());
    reference.setFont(cell->font());
    reference.setPalette(cell->palette());
    reference.setText(cell->text());
    // setText() leaves the caret at the end, and a text too wide for the field would then be shown
    // scrolled. From position 0 it is drawn from its first letter, as in the cell.
    reference.setCursorPosition(0);
    reference.setEnabled(cell->isEnabled());
    // A child created after its window was shown stays hidden until it is shown itself.
    reference.show();
    const QImage expected = reference.grab().toImage();
    reference.hide();
    if (number == 1) {
        // Its line edit without the focus, which is how the table shows it once another cell
        // has the focus.
        table->cell(2)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!cell->hasFocus());
    }
    // Taken before lineEdit() is called below; afterwards the picture would show the line edit and
    // no longer the cell's own drawing. Cell 1 is the exception, since it has its line edit
    // already.
    const QImage drawn = cell->grab().toImage();
    // Compared first, so that a wrong size or pixel ratio is reported as such and not as a
    // difference between pictures.
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn, expected);

    // Once used, the line edit over it looks the same while the focus is elsewhere.
    if (cell->isEnabled()) {
        // Called for its effect: it lays the line edit over the cell, and the next grab shows that
        // one. Disabled cells are left out because a pupil cannot get them into this state.
        cell->lineEdit();
        QCOMPARE(cell->grab().toImage(), expected);
    }
}

void TablicaTest::usedCellKeepsItsColour_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("number");
    // Whatever styles this platform offers, so the number of rows varies: seven cells for each of
    // them and seven more for the style added below.
    QStringList styles = QStyleFactory::keys();
    styles << QStringLiteral("own palette only");
    // The four blocks' colours, the light ones of the first rows, black text, and cell 1, whose
    // palette keeps its selection shown.
    for (const QString &style : std::as_const(styles)) {
        // 1 and 2 have the light yellow and light green, 11 and 13 the full yellow and green, 26
        // the red, 40 the same red with black text, and 58 the blue-green of the lower rows.
        for (int number : {1, 2, 11, 13, 26, 40, 58})
            QTest::addRow("%s, q%d", qPrintable(style), number) << style << number;
    }
}

void TablicaTest::usedCellKeepsItsColour()
{
    // Once the pupil has used a cell it is its line edit that draws it, in the cell's colour in
    // every style, also in one that ignores a colour the line edit only inherits.
    QFETCH(QString, style);
    QFETCH(int, number);
    // The name added by hand is unknown to the style factory and has to be caught before asking
    // it. Either way the new style is passed to FocusMarkStyle below.
    QStyle *base = style == QLatin1String("own palette only") ? new OwnPaletteOnlyStyle
                                                              : QStyleFactory::create(style);
    // The factory returns null for a name it cannot make; stop here, before the application's
    // style is touched.
    QVERIFY(base);
    // Back to the program's own style and fonts afterwards, as ChemApplication sets them.
    const QString original
            = qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle()->name();
    // Runs on every way out, including the return of a failed check. It holds the style's name,
    // not a pointer to the style, because QApplication::setStyle() deletes the style it replaces.
    const auto restore = qScopeGuard([&original] {
        TestSupport::reset();
        QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(original)));
        FontBook::installDefaultFont();
    });
    // Set before the table is opened, so the table is built and measured under the style being
    // tested.
    QApplication::setStyle(new FocusMarkStyle(base));
    TablicaWindow *table = openTable();
    ElementCell *cell = table->cell(number);
    // Brings the line edit into being; without it the grab would show the cell's own drawing,
    // which does not go through the style's handling of inherited colours.
    QVERIFY(cell->lineEdit());
    const QImage drawn = cell->grab().toImage();
    // A corner of the cell inside its frame, where the symbol never reaches.
    const qreal ratio = drawn.devicePixelRatio();
    // Widget sizes are in logical pixels, those of the image in device pixels. With a 33 pixel
    // cell the point is 28, 28 at a ratio of 1, and 42, 42 at a ratio of 1.5.
    const QPoint corner(qRound((cell->width() - 5) * ratio), qRound((cell->height() - 5) * ratio));
    const DesignedCell &design = designedCells[number - 1];
    // Catches a table whose rows are no longer in the order of their numbers, before a wrong
    // colour is blamed on the cell.
    QCOMPARE(design.number, number);
    QCOMPARE(drawn.pixelColor(corner), QColor(design.background));
}

void TablicaTest::tooltipOnHover_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("used"); // the line edit lies over the cell
    QTest::newRow("Fe") << 26 << QStringLiteral("№26 - Железо") << false;
    QTest::newRow("Fe, used") << 26 << QStringLiteral("№26 - Железо") << true;
    // Always the used case: cell 1 has the focus from the first show and so has its line edit
    // already.
    QTest::newRow("H") << 1 << QStringLiteral("№1 - Водород") << true;
    QTest::newRow("Ku with its second name")
            << 104 << QStringLiteral("№104 - Курчатовий (Резерфордий)") << false;
    QTest::newRow("Ns with its second name")
            << 105 << QStringLiteral("№105 - Нильсборий (Дубний)") << false;
}

void TablicaTest::tooltipOnHover()
{
    QFETCH(int, number);
    QFETCH(QString, tooltip);
    QFETCH(bool, used);
    TablicaWindow *table = openTable();
    ElementCell *cell = table->cell(number);
    // What lies under the pointer gets the event.
    QWidget *under = used ? static_cast<QWidget *>(cell->lineEdit()) : cell;
    // Makes sure the event below goes where a real pointer would deliver it: to the line edit if
    // the cell is used, else to the cell itself.
    QCOMPARE(table->childAt(cell->geometry().center()), under);
    // Right for either receiver, because the line edit covers exactly the cell's rectangle.
    const QPoint inside = cell->rect().center();
    QHelpEvent hover(QEvent::ToolTip, inside, cell->mapToGlobal(inside));
    // Sent directly, which saves waiting for the delay after which a resting pointer brings up a
    // tooltip.
    QCoreApplication::sendEvent(under, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
    // The tooltip belongs to the application, not to the table, so it is taken down here rather
    // than left for the next row.
    QToolTip::hideText();
    // Resting the pointer opens nothing.
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
}

void TablicaTest::title()
{
    TablicaWindow *table = openTable();
    auto *title = TestSupport::control<QPlainTextEdit>(table, QStringLiteral("Текст1"));
    QVERIFY(title);
    QCOMPARE(title->geometry(), Twips::rect(2520, 120, 6375, 495));
    // The sentence and the line break after it: a second, empty line, and no stray CR.
    const QString sentence = QStringLiteral("Периодическая система элементов Д. И. Менделеева.");
    // A text ending in a line break has an empty block after it, so one sentence and one break
    // make two blocks.
    QCOMPARE(title->document()->blockCount(), 2);
    QCOMPARE(title->document()->firstBlock().text(), sentence);
    QCOMPARE(title->document()->lastBlock().text(), QString());
    QCOMPARE(title->toPlainText(), sentence + u'\n');

    QVERIFY(!title->isEnabled());
    // Disabled, it is drawn from the disabled colours: these must be the design's.
    for (QPalette::ColorGroup group : {QPalette::Disabled, QPalette::Active}) {
        QCOMPARE(title->palette().color(group, QPalette::Base), QColor(0xFFFFC0));
        QCOMPARE(title->palette().color(group, QPalette::Text), QColor(Qt::black));
    }
    QCOMPARE(title->font().family(), FontBook::family(comicSans));
    QCOMPARE(title->font().pointSizeF(), 12.0);
    QVERIFY(!title->font().bold());

    // It takes neither focus nor input.
    QWidget *focusBefore = table->focusWidget();
    // In a text area it is the viewport that receives the mouse, not the widget around it.
    QTest::mouseClick(title->viewport(), Qt::LeftButton, {}, title->viewport()->rect().center());
    QTest::keyClicks(title, QStringLiteral("abc"));
    QCOMPARE(table->focusWidget(), focusBefore);
    QCOMPARE(title->toPlainText(), sentence + u'\n');
}

void TablicaTest::headers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    // The rectangle carries left, top, width and height in twips, and headers() converts it. Names
    // and captions are UTF-8 in the source and must be decoded, since most of the object names are
    // Cyrillic.
    auto row = [](const char *name, const char *caption, int left, int top, int width, int height) {
        QTest::addRow("%s %s", name, caption)
                << QString::fromUtf8(name) << QString::fromUtf8(caption)
                << QRect(left, top, width, height);
    };
    // Group headers stand 105 twips above the first cell of their column: 720 + 375 = 1095, and H
    // begins at 1200. The numbers in the object names follow no order on the screen.
    row("Комманда1", "I A", 480, 720, 495, 375);
    row("Комманда11", "II A", 1080, 1320, 495, 375);
    row("Комманда10", "III B", 1800, 2520, 495, 375);
    row("Комманда9", "IV B", 2400, 2520, 495, 375);
    row("Комманда8", "V B", 3000, 2520, 495, 375);
    row("Комманда7", "VI B", 3600, 2520, 495, 375);
    row("Комманда6", "VII B", 4200, 2520, 495, 375);
    // Spans three columns, those of Fe, Co and Ni: from 4800 to 4800 + 1695 = 6495, which is where
    // Ni, at 6000 and 495 wide, ends.
    row("Комманда5", "VIII B", 4800, 2520, 1695, 375);
    row("Комманда2", "I B", 6600, 2520, 495, 375);
    row("Комманда12", "II B", 7200, 2520, 495, 375);
    row("Комманда18", "III A", 7800, 1320, 495, 375);
    row("Комманда17", "IV A", 8400, 1320, 495, 375);
    row("Комманда16", "V A", 9000, 1320, 495, 375);
    row("Комманда15", "VI A", 9600, 1320, 495, 375);
    row("Комманда14", "VII A", 10200, 1320, 495, 375);
    row("Комманда13", "VIIIA", 10800, 720, 495, 375);
    // Period headers have the top and height of the cells in their row, from 1200 for row 1 to
    // 4800 for row 7.
    row("Комманда23", "1", 120, 1200, 255, 495);
    row("Комманда22", "2", 120, 1800, 255, 495);
    row("Комманда21", "3", 120, 2400, 255, 495);
    row("Комманда3", "4", 120, 3000, 255, 495);
    row("Комманда4", "5", 120, 3600, 255, 495);
    row("Комманда20", "6", 120, 4200, 255, 495);
    row("Комманда19", "7", 120, 4800, 255, 495);
    // The two wide headers name the lower rows. They end at 120 + 1695 = 1815, again 105 twips
    // short of the first cell, Ce or Th, at 1920.
    row("Комманда25", "8 - Лантаниды", 120, 5400, 1695, 495);
    row("Комманда24", "9 - Актиниды", 120, 6000, 1695, 495);
    // Small squares of 17 pixels, beside La and Ac in the main table, with the numbers of the
    // lower rows that continue from there.
    row("Комманда26", "8", 2160, 4320, 255, 255);
    row("Комманда27", "9", 2160, 4920, 255, 255);
}

// A header has to look standard and do nothing: it is checked first against the toolkit's defaults
// and then by a click that must leave windows, element number and program as they were.
void TablicaTest::headers()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    TablicaWindow *table = openTable();
    auto *header = TestSupport::control<QPushButton>(table, name);
    QVERIFY(header);
    // A standard button: the toolkit's look, the system button colour, the default font.
    QVERIFY(!qobject_cast<GraphicButton *>(header));
    QCOMPARE(header->text(), caption);
    QCOMPARE(header->geometry(), Twips::rect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(header->palette().color(QPalette::Button), themeButton);
    // The application can have a font for a class of widgets, so the font is asked for this button
    // and not in general.
    QCOMPARE(header->font(), QApplication::font(header));
    QVERIFY(header->toolTip().isEmpty());
    QVERIFY(header->isEnabled());

    // A click shows the pressed look and nothing else.
    const int elementNo = Module::ElementNo;
    TestSupport::click(header);
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
    // The registry can also know a card that is not visible, so this is asked separately from the
    // list of open windows.
    QVERIFY(!WindowRegistry::find<ElementWindow>());
    QCOMPARE(Module::ElementNo, elementNo);
    QVERIFY(!TestSupport::ended());
}

void TablicaTest::exitButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("End") << "End" << QStringLiteral("Выход") << QRect(10320, 5400, 975, 375)
                         << comicSans << 9.75 << true
                         << QStringLiteral("Закрыть окно с дальнейшим возвратом в меню!");
    QTest::newRow("full_end") << "full_end" << QStringLiteral("Выход из программы")
                              << QRect(10320, 5880, 975, 615) << QStringLiteral("Times New Roman")
                              << 8.25 << false << QStringLiteral("Закрытие программы!");
}

// Deals with the looks alone; neither button is clicked here.
void TablicaTest::exitButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, face);
    QFETCH(qreal, size);
    QFETCH(bool, bold);
    QFETCH(QString, tooltip);
    TablicaWindow *table = openTable();
    auto *button = TestSupport::control<GraphicButton>(table, name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), Twips::rect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(button->backgroundColor(), QColor(0xC0C0FF));
    QCOMPARE(button->font().family(), FontBook::family(face));
    // Exact here, where the cells may have a smaller size. The caption therefore has to fit at the
    // design's own size, which captionFits() checks below.
    QCOMPARE(button->font().pointSizeF(), size);
    QCOMPARE(button->font().bold(), bold);
    QVERIFY2(button->captionFits(), qPrintable(caption));
    QCOMPARE(button->toolTip(), tooltip);
    QCOMPARE(button->cursor().shape(), Qt::BusyCursor);
}

void TablicaTest::clickOpensTheCard_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("tooltip");
    for (const DesignedCell &c : designedCells) {
        // Leaves the 105 cells that open a card; the other four are in disabledCellsDoNothing().
        if (c.enabled) {
            QTest::addRow("q%d %s", c.number, qPrintable(QString::fromUtf16(c.text)))
                    << c.number << QString::fromUtf16(c.text) << QString::fromUtf16(c.tooltip);
        }
    }
}

// Follows one click through the program: the cell takes the focus and caret, Module::ElementNo
// gets its number, and the card opens and shows that element, while the cell's own text stays.
void TablicaTest::clickOpensTheCard()
{
    QFETCH(int, number);
    QFETCH(QString, cellText);
    QFETCH(QString, tooltip);
    TablicaWindow *table = openTable();
    auto *cell = TestSupport::control<ElementCell>(table, QStringLiteral("q%1").arg(number));
    QVERIFY(cell);
    // No cell has the number 0, so the value found after the click can only have been set by it.
    Module::ElementNo = 0;

    TestSupport::click(cell);
    // The cell took the focus and the caret went to the click.
    QCOMPARE(TestSupport::focusedControl(table), cell);
    QLineEdit *edit = cell->lineEdit();
    // The expected position is worked out by the line edit for the same point, so it holds for any
    // font and symbol width.
    QCOMPARE(edit->cursorPosition(), edit->cursorPositionAt(cell->rect().center()));

    // QCOMPARE needs the same type on both sides, hence the cast.
    QCOMPARE(Module::ElementNo, qint16(number));
    QCOMPARE(TestSupport::openWindows(), QStringList({"Element", "Tablica"}));
    ElementWindow *card = WindowRegistry::find<ElementWindow>();
    QCOMPARE(card->num()->text(), QString::number(number));
    // The card names the element of the tooltip (without the tooltip's second name), and its
    // symbol is the cell's but for 105, which the card shows as Db.
    // Lawrencium is the one name that the design spells differently in the tooltip.
    const QString name = number == 103
            ? QStringLiteral("Лоуренций")
            : tooltip.section(QStringLiteral(" - "), 1).section(u' ', 0, 0);
    // For 104 the tooltip's part after " - " is "Курчатовий (Резерфордий)", and its first word
    // "Курчатовий" is what the card must show. 103 is given as a literal because its two spellings
    // differ.
    QCOMPARE(card->nam()->text(), name);
    QCOMPARE(card->sig()->text(), number == 105 ? QStringLiteral("Db") : cellText);
    // The card showing another symbol, as for 105, must not write it back into the cell.
    QCOMPARE(cell->text(), cellText);
    QVERIFY(!TestSupport::ended());
    QVERIFY(TestSupport::reports().isEmpty());
}

void TablicaTest::firstPressStartsASelection_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("Fe, not used before") << 26;
    // Kr stands in the last column and Fe in the middle of the table; neither has a line edit yet
    // when the press arrives.
    QTest::newRow("Kr, not used before") << 36;
    QTest::newRow("H, which has the focus from the start") << 1;
}

void TablicaTest::firstPressStartsASelection()
{
    // The press that gives a cell the focus already places the caret, and dragging from there
    // selects as in any text box; the release inside the cell is still its click.
    QFETCH(int, number);
    TablicaWindow *table = openTable();
    // Keyboard focus takes effect only in the active window, and activation may come later than
    // exposure.
    QTRY_VERIFY(table->isActiveWindow());
    ElementCell *cell = table->cell(number);
    const QString symbol = cell->text();
    // In a cell 33 pixels wide the drag runs from x = 1 to x = 31 at half height, from before the
    // first letter to beyond the last, so it takes in the whole symbol.
    const QPoint left(1, cell->height() / 2);
    const QPoint right(cell->width() - 2, cell->height() / 2);
    // The events go to the cell even after its line edit exists, so the test also shows that the
    // cell passes them on.
    QTest::mousePress(cell, Qt::LeftButton, {}, left);
    QCOMPARE(TestSupport::focusedControl(table), cell);
    QLineEdit *edit = cell->lineEdit();
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->hasSelectedText());
    QTest::mouseMove(cell, right);
    QCOMPARE(edit->selectedText(), symbol);
    // The card may open only on the release; opening it on the press would make selecting with the
    // mouse impossible.
    QVERIFY(!WindowRegistry::find<ElementWindow>());
    QTest::mouseRelease(cell, Qt::LeftButton, {}, right);
    QCOMPARE(cardNumber(), QString::number(number));
    QCOMPARE(cell->text(), symbol);
}

void TablicaTest::typedTextStays_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("Fe typed over") << 26 << QStringLiteral("Cu") << QStringLiteral("Fe");
    QTest::newRow("H emptied") << 1 << QString() << QStringLiteral("H");
    // The digit 1 is the number of H, yet the card must be that of 105: the click goes by which
    // cell it is, never by what is written in it. Db is the card's symbol for the cell marked Ns.
    QTest::newRow("Ns typed with another element's number")
            << 105 << QStringLiteral("1") << QStringLiteral("Db");
    QTest::newRow("Kr typed in Cyrillic")
            << 36 << QStringLiteral("Криптон!") << QStringLiteral("Kr");
}

void TablicaTest::typedTextStays()
{
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(QString, symbol);
    TablicaWindow *table = openTable();
    ElementCell *cell = table->cell(number);
    // The focus comes as if by Tab, so that nothing is clicked before the typing and no card is
    // open yet.
    cell->setFocus(Qt::TabFocusReason);
    // Select all and delete, so what remains is exactly the typed text; in the row with an empty
    // text the cell stays empty.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_Delete);
    type(cell, typed);
    QCOMPARE(cell->text(), typed);
    // Typing opens nothing.
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});

    TestSupport::click(cell);
    QCOMPARE(cardNumber(), QString::number(number));
    // find() cannot be null here, because the line above has already failed if there is no visible
    // card.
    QCOMPARE(WindowRegistry::find<ElementWindow>()->sig()->text(), symbol);
    QCOMPARE(cell->text(), typed);

    // Again, with the card already open.
    WindowRegistry::show<TablicaWindow>();
    // The second click finds a card that exists already, another path than the first, and must
    // neither change the number nor restore the symbol in the cell.
    TestSupport::click(cell);
    QCOMPARE(cardNumber(), QString::number(number));
    QCOMPARE(cell->text(), typed);
}

void TablicaTest::selectionWhenTheFocusLeaves_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<bool>("kept");
    for (const char *leaveBy : {"Tab", "header click", "another window"}) {
        // Cell 1 is the one whose selection stays visible. Fe and He, one in the middle and one
        // the next cell in the Tab order, stand for the ordinary ones.
        QTest::addRow("H keeps it, %s", leaveBy) << 1 << QString::fromLatin1(leaveBy) << true;
        QTest::addRow("Fe hides it, %s", leaveBy) << 26 << QString::fromLatin1(leaveBy) << false;
        QTest::addRow("He hides it, %s", leaveBy) << 2 << QString::fromLatin1(leaveBy) << false;
    }
}

void TablicaTest::selectionWhenTheFocusLeaves()
{
    QFETCH(int, number);
    QFETCH(QString, leaveBy);
    QFETCH(bool, kept);
    TablicaWindow *table = openTable();
    // Stays null in the rows that remain within the table; only the last branch below uses it, and
    // that is reached only when it has been set.
    QWidget *other = nullptr;
    if (leaveBy == QLatin1String("another window")) {
        // The help window stands for any other window that takes the focus.
        other = WindowRegistry::show<HelpWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        // Back to the table before the cell gets its selection, so that activating the other
        // window later is the one thing that takes the focus away.
        WindowRegistry::show<TablicaWindow>();
        QTRY_VERIFY(table->isActiveWindow());
    }
    ElementCell *cell = table->cell(number);
    const QString symbol = cell->text();
    cell->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cell->hasFocus());
    QLineEdit *edit = cell->lineEdit();
    edit->selectAll();
    // Makes sure there was a selection at all; without it the "hides it" rows would pass with
    // nothing to hide.
    QCOMPARE(edit->selectedText(), symbol);

    if (leaveBy == QLatin1String("Tab")) {
        QTest::keyClick(cell, Qt::Key_Tab);
    } else if (leaveBy == QLatin1String("header click")) {
        TestSupport::click(TestSupport::control(table, QStringLiteral("Комманда5")));
    } else {
        // Activation is up to the window system and may take effect later, so it is waited for.
        other->activateWindow();
        QTRY_VERIFY(other->isActiveWindow());
    }
    QTRY_VERIFY(!cell->hasFocus());
    // Leaving the cell must not count as a click on it.
    QVERIFY(!WindowRegistry::find<ElementWindow>());

    // Compared with how the same cell looks, in the same state of its window, with nothing
    // selected.
    const QImage shown = look(cell);
    // Read before deselect(), which is needed for the comparison picture but clears the selection.
    const QString selected = edit->selectedText();
    edit->deselect();
    const QImage unselected = look(cell);
    // For the cells that hide it only the picture is judged: whether the line edit still holds a
    // selection that it does not paint is left open.
    if (kept) {
        QCOMPARE(selected, symbol);
        // Shown in the same colours as while the cell had the focus.
        QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
                 edit->palette().color(QPalette::Active, QPalette::Highlight));
        // Without this the row could pass with a selection that is kept but not visible.
        QVERIFY(shown != unselected);
    } else {
        QCOMPARE(shown, unselected);
    }
    QCOMPARE(cell->text(), symbol);
}

void TablicaTest::tabOrder_data()
{
    QTest::addColumn<QList<int>>("used"); // cells given the focus before, in this order
    QTest::newRow("at the first show") << QList<int>();
    // Qt puts a new widget at the end of the Tab chain. A cell's line edit is created at its first
    // use, so using cells in this order would upset the ring if the table did not keep it in
    // order.
    QTest::newRow("after cells were used out of order") << QList<int>{26, 3, 105, 58, 2};
}

void TablicaTest::tabOrder()
{
    // Tab runs through the enabled cells in their order, then the headers and the exit buttons,
    // and back to the first cell; Shift+Tab runs the same ring backwards.
    QFETCH(QList<int>, used);
    TablicaWindow *table = openTable();
    QTRY_VERIFY(table->isActiveWindow());
    for (int number : used) {
        table->cell(number)->setFocus(Qt::OtherFocusReason);
        // Waits for each cell in turn, so the cells are really used in the order given.
        QTRY_COMPARE(TestSupport::focusedControl(table), table->cell(number));
    }
    // Both rows start from cell 1, wherever the cells used before have left the focus.
    table->cell(1)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(TestSupport::focusedControl(table), table->cell(1));

    QStringList expected;
    // 106 to 109 are disabled, and Tab passes over them.
    for (int n = 1; n <= 105; ++n)
        expected << QStringLiteral("q%1").arg(n);
    // findChildren() returns the buttons in the order they were added to the table, so this
    // expects the Tab order to be the order of creation.
    for (QPushButton *button : table->findChildren<QPushButton *>())
        expected << button->objectName();
    expected << QStringLiteral("q1");
    // Notes the name at the start before any key is sent, so a walk of n steps gives n + 1 names.
    auto walk = [table](Qt::Key key, int steps) {
        QStringList seen{TestSupport::focusedControl(table)->objectName()};
        for (int i = 0; i < steps; ++i) {
            // The key goes to whatever has the focus at that moment, which may be a line edit
            // inside a cell; focusedControl() then gives the cell it belongs to.
            QTest::keyClick(QApplication::focusWidget(), key);
            seen << TestSupport::focusedControl(table)->objectName();
        }
        return seen;
    };
    // 105 cells, 29 buttons and q1 once more make 135 names, so 134 steps go once round.
    const int steps = int(expected.size()) - 1;
    QCOMPARE(walk(Qt::Key_Tab, steps), expected);
    QStringList backwards = expected;
    // The list begins and ends with q1, so its reverse is the expected way back, starting from
    // where the first walk ended.
    std::reverse(backwards.begin(), backwards.end());
    // Backtab is the key that Qt reports for Shift+Tab.
    QCOMPARE(walk(Qt::Key_Backtab, steps), backwards);
    QVERIFY(!WindowRegistry::find<ElementWindow>());
}

void TablicaTest::disabledCellsDoNothing_data()
{
    QTest::addColumn<int>("number");
    for (const DesignedCell &c : designedCells) {
        // Gives the four rows for 106 to 109.
        if (!c.enabled)
            QTest::addRow("q%d %s", c.number, qPrintable(QString::fromUtf16(c.text))) << c.number;
    }
}

void TablicaTest::disabledCellsDoNothing()
{
    QFETCH(int, number);
    TablicaWindow *table = openTable();
    ElementCell *cell = table->cell(number);
    const QString symbol = cell->text();
    // A number that none of the tested cells has, so one written by a click would show.
    Module::ElementNo = 7;

    TestSupport::click(cell);
    // Sent straight to the cell although it has no focus, so it is the cell being disabled that
    // must stop the letter.
    QTest::keyClicks(cell, QStringLiteral("x"));
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
    QVERIFY(!WindowRegistry::find<ElementWindow>());
    QCOMPARE(Module::ElementNo, qint16(7));
    QVERIFY(!cell->hasFocus());
    QCOMPARE(cell->text(), symbol);
}

// The moc file is included at the end because the class with Q_OBJECT is declared in this source
// file and not in a header; its generated code has to see the class.
CHEMREF_TEST_MAIN(TablicaTest)
#include "tst_tablica.moc"
