#include "reference/ElementWindow.h"

#include "reference/TablicaWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

namespace {

const QString comicSans = QStringLiteral("Comic Sans MS");

// The card's push buttons in the order of its design (the text box inf comes first). The value
// fields are heard with their label and whatever ShowElement last wrote; they and the number
// sign show one value each, which never breaks over two lines.
enum Button { Oks, Nam, Mas, Sig, Kommanda2, Numero, Num, Kommanda1, ButtonCount };
constexpr ElementWindow::ButtonDesign<ElementWindow> buttons[ButtonCount] = {
        {.name = "oks",
         .caption = u"2s22p4",
         .place = {2400, 1680, 1575, 495},
         .background = 0xFFC0FF,
         .spokenLabel = u"Степени окисления",
         .singleLine = true},
        {.name = "nam",
         .caption = u"Протактиний",
         .place = {120, 1680, 2175, 495},
         .background = 0xC0FFC0,
         .font = {.face = u"Comic Sans MS", .points = 15.75},
         .spokenLabel = u"Название элемента",
         .singleLine = true},
        {.name = "mas",
         .caption = u"208.980",
         .place = {2880, 120, 1095, 495},
         .background = 0xC0FFFF,
         .spokenLabel = u"Атомная масса",
         .singleLine = true},
        {.name = "sig",
         .caption = u"Am",
         .place = {1320, 120, 1455, 1455},
         .background = 0xC0C0FF,
         .font = {.face = u"Comic Sans MS", .points = 44.25},
         .spokenLabel = u"Химический символ",
         .singleLine = true},
        {.name = "Комманда2",
         .caption = u"Выход из программы!",
         .place = {120, 4920, 975, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Выйти из программы!",
         .click = &ElementWindow::Kommanda2_Click,
         .font = {.face = u"Times New Roman", .points = 6},
         .accessibleName = u"Выход из программы"},
        {.name = "№",
         .caption = u"№",
         .place = {120, 120, 375, 495},
         .background = 0xFFFFC0,
         .accessibleName = u"Знак номера",
         .singleLine = true},
        {.name = "num",
         .caption = u"103",
         .place = {600, 120, 615, 495},
         .background = 0xFFFFC0,
         .spokenLabel = u"Атомный номер",
         .singleLine = true},
        {.name = "Комманда1",
         .caption = u"Выход",
         .place = {3000, 4920, 975, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Закрыть это окно и вернуться к таблице Менделеева!",
         .click = &ElementWindow::Kommanda1_Click,
         .accessibleName = u"Выход к таблице"},
};

} // namespace

ElementWindow::ElementWindow()
    : ProgramWindow({.id = id,
                     .name = "Element",
                     .caption = QStringLiteral("Элемент!"),
                     .hasIcon = false,
                     .clientArea = {3540, 1875, 4080, 5370}})
{
    setFont(FontBook::font(comicSans, 12));

    m_inf = new TextBox(this);
    m_inf->setObjectName(QStringLiteral("inf"));
    m_inf->setGeometry(Twips::rect(120, 2280, 3855, 2535));
    m_inf->setFont(FontBook::font(comicSans, 8.25));
    m_inf->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_inf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_inf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is one stop of the card's tab ring: Tab moves on instead of typing a tab.
    m_inf->setTabChangesFocus(true);
    m_inf->setPlainText(QStringLiteral("Текст1"));
    m_inf->setAccessibleName(QStringLiteral("Описание элемента"));

    const auto made = addButtons(buttons);

    m_oks = made[Oks];
    m_nam = made[Nam];
    m_mas = made[Mas];
    m_sig = made[Sig];
    m_num = made[Num];

    setTabRing({made[Kommanda1], made[Num], made[Numero], made[Kommanda2], made[Sig], made[Mas],
                made[Nam], made[Oks], m_inf});
    pressOnEscape(made[Kommanda1]);
}

void ElementWindow::describeElement()
{
    // The block too, which the table shows by its colour only.
    setAccessibleDescription(QStringLiteral("%1, %2, № %3, %4")
                                     .arg(m_nam->text(), m_sig->text(), m_num->text(),
                                          TablicaWindow::cellBlockName(m_num->text().toInt())));
}

void ElementWindow::Kommanda1_Click()
{
    WindowRegistry::close<ElementWindow>();
    WindowRegistry::show<TablicaWindow>();
}

void ElementWindow::Kommanda2_Click()
{
    WindowRegistry::close<ElementWindow>();
    WindowRegistry::close<TablicaWindow>();
}
