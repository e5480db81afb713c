#include "reference/ElementWindow.h"

#include "reference/TablicaWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/Twips.h"

#include <QPlainTextEdit>

namespace {

const QString comicSans = QStringLiteral("Comic Sans MS");

struct CardButton
{
    const char *name;
    int left, top, width, height; // twips
    QRgb background;
    const char16_t *caption; // the text at creation
    // For screen readers: what the control shows, and whether they hear it with the value
    // ("Атомная масса: 55.845") or instead of the caption.
    const char16_t *accessible;
    bool withValue;
};

// The card's push buttons in the order of its design (the text box inf comes first).
enum Button { Oks, Nam, Mas, Sig, Kommanda2, Numero, Num, Kommanda1, ButtonCount };
constexpr CardButton buttons[ButtonCount] = {
        {"oks", 2400, 1680, 1575, 495, 0xFFC0FF, u"2s22p4", u"Степени окисления", true},
        {"nam", 120, 1680, 2175, 495, 0xC0FFC0, u"Протактиний", u"Название элемента", true},
        {"mas", 2880, 120, 1095, 495, 0xC0FFFF, u"208.980", u"Атомная масса", true},
        {"sig", 1320, 120, 1455, 1455, 0xC0C0FF, u"Am", u"Химический символ", true},
        {"Комманда2", 120, 4920, 975, 375, 0xFFE0C0, u"Выход из программы!", u"Выход из программы",
         false},
        {"№", 120, 120, 375, 495, 0xFFFFC0, u"№", u"Знак номера", false},
        {"num", 600, 120, 615, 495, 0xFFFFC0, u"103", u"Атомный номер", true},
        {"Комманда1", 3000, 4920, 975, 375, 0xFFE0C0, u"Выход", u"Выход к таблице", false},
};

} // namespace

ElementWindow::ElementWindow()
    : ProgramWindow({id, "Element", QStringLiteral("Элемент!"), false, 3540, 1875, 4080, 5370})
{
    setFont(FontBook::font(comicSans, 12));

    m_inf = new QPlainTextEdit(this);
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

    GraphicButton *made[ButtonCount];
    for (int i = 0; i < ButtonCount; ++i) {
        const CardButton &d = buttons[i];
        made[i] = new GraphicButton(this, d.name, QString::fromUtf16(d.caption),
                                    Twips::rect(d.left, d.top, d.width, d.height),
                                    QColor(d.background));
        // The value fields are heard with their label and whatever ShowElement last wrote.
        if (d.withValue)
            made[i]->setSpokenLabel(QString::fromUtf16(d.accessible));
        else
            made[i]->setAccessibleName(QString::fromUtf16(d.accessible));
    }
    // The fields and the number sign show one value each: a value never breaks over two lines.
    for (Button field : {Oks, Nam, Mas, Sig, Numero, Num})
        made[field]->setSingleLine(true);
    made[Nam]->setFont(FontBook::font(comicSans, 15.75));
    made[Sig]->setFont(FontBook::font(comicSans, 44.25));
    made[Kommanda2]->setFont(FontBook::font(QStringLiteral("Times New Roman"), 6));
    made[Kommanda1]->setToolTip(
            QStringLiteral("Закрыть это окно и вернуться к таблице Менделеева!"));
    made[Kommanda2]->setToolTip(QStringLiteral("Выйти из программы!"));
    onClick(made[Kommanda1], &ElementWindow::Kommanda1_Click);
    onClick(made[Kommanda2], &ElementWindow::Kommanda2_Click);

    m_oks = made[Oks];
    m_nam = made[Nam];
    m_mas = made[Mas];
    m_sig = made[Sig];
    m_num = made[Num];

    setTabRing({made[Kommanda1], made[Num], made[Numero], made[Kommanda2], made[Sig], made[Mas],
                made[Nam], made[Oks], m_inf});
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
