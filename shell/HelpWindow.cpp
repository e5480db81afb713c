#include "shell/HelpWindow.h"

#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/GraphicButton.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"

QString HelpWindow::helpText()
{
    // Lines 3, 4, 6, 7, 13, 14 and 16 end with a blank: the box wraps them anyway. Every cell that
    // opens a card shows a description; the dimmed cells 106 to 109 open nothing.
    return QStringLiteral("Помощник!\r\n"
                          "Спасибо за использование этой программы!\r\n"
                          "Эта программа представляет из себя краткий \r\n"
                          "справочник по химии и содержит в себе много \r\n"
                          "полезной информации!\r\n"
                          "Номер и название элемента можно увидеть, наведя \r\n"
                          "на символ курсор, чтобы вызвать информацию об \r\n"
                          "элементе, кликните на его символ.\r\n"
                          "Жёлтая ячейка - S-элемент.\r\n"
                          "Зелёный - P-элемент.\r\n"
                          "Красная - D-элемент.\r\n"
                          "Тёмно-бирюзовый - F-элемент.\r\n"
                          "Каждая ячейка, кроме тусклых, содержит краткое описание \r\n"
                          "элемента, его название, степень \r\n"
                          "окисления, атомный номер и массу.\r\n"
                          "Тест всего один, возможно появятся ещё, но \r\n"
                          "попозже.\r\n"
                          "Для этой версии помощь закончена!\r\n");
}

HelpWindow::HelpWindow()
    : ProgramWindow({.id = id,
                     .name = "Help",
                     .caption = QStringLiteral("Помощь!"),
                     .hasIcon = true,
                     .clientArea = {3450, 2595, 4680, 2505}})
{
    auto *text = new TextBox(this);
    text->setObjectName(QStringLiteral("Текст1"));
    text->setGeometry(Twips::rect(120, 120, 4455, 1935));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the button, as in every text box of the program.
    text->setTabChangesFocus(true);
    text->setPlainText(helpText());
    text->setAccessibleName(QStringLiteral("Справка"));

    GraphicButton *exit = addButton<HelpWindow>({.name = "Комманда1",
                                                 .caption = u"Выход",
                                                 .place = {3840, 2160, 735, 255},
                                                 .background = 0xFFE0C0,
                                                 .tooltip = u"Выход в главное меню!",
                                                 .click = &HelpWindow::Kommanda1_Click});

    setTabRing({text, exit});
    pressOnEscape(exit);
}

void HelpWindow::Kommanda1_Click()
{
    WindowRegistry::close<HelpWindow>();
    WindowRegistry::show<StartWindow>();
}
