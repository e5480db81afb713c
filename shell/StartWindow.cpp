#include "shell/StartWindow.h"

#include "quiz/MenuWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/Twips.h"

namespace {

// In the order of the window's design; the tab order differs.
constexpr StartWindow::ButtonDesign<StartWindow> buttons[] = {
        {"Комманда1", u"Запустить справочник!", 120, 120, 4455, 615, 0xC0C0C0, u"Ну что, начнём?",
         &StartWindow::Kommanda1_Click},
        {"Test", u"Тесты", 120, 840, 4455, 615, 0xFFC0C0, u"Протестируетесь?",
         &StartWindow::Test_Click},
        {"Комманда3", u"Помощь!", 120, 1560, 4455, 615, 0xC0C0FF, u"Что не понимаете?",
         &StartWindow::Kommanda3_Click},
        {"Комманда2", u"Выход!", 120, 2280, 4455, 615, 0xFFC080, u"Пока-пока!",
         &StartWindow::Kommanda2_Click},
};
constexpr Qt::CursorShape pointers[]
        = {Qt::BusyCursor, Qt::BusyCursor, Qt::WhatsThisCursor, Qt::WaitCursor};

} // namespace

StartWindow::StartWindow()
    : ProgramWindow(
            {id, "start", QStringLiteral("Добро пожаловать!"), true, 3495, 3090, 4680, 3015})
{
    const QFont font = FontBook::font(QStringLiteral("Comic Sans MS"), 15.75);
    GraphicButton *made[std::size(buttons)];
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        made[i] = addButton(buttons[i]);
        made[i]->setFont(font);
        made[i]->setCursor(pointers[i]);
    }
    setTabRing({made[0], made[3], made[2], made[1]});
}

void StartWindow::Kommanda1_Click()
{
    WindowRegistry::close<StartWindow>();
    WindowRegistry::show<TablicaWindow>();
}

void StartWindow::Test_Click()
{
    WindowRegistry::close<StartWindow>();
    WindowRegistry::show<MenuWindow>();
}

void StartWindow::Kommanda3_Click()
{
    WindowRegistry::close<StartWindow>();
    WindowRegistry::show<HelpWindow>();
}

void StartWindow::Kommanda2_Click()
{
    WindowRegistry::close<StartWindow>();
}
