#include "shell/StartWindow.h"

#include "quiz/MenuWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/GraphicButton.h"

namespace {

constexpr StartWindow::FontDesign comicSans{.face = u"Comic Sans MS", .points = 15.75};

// In the order of the window's design; the tab order differs.
constexpr StartWindow::ButtonDesign<StartWindow> buttons[] = {
        {.name = "Комманда1",
         .caption = u"Запустить справочник!",
         .place = {120, 120, 4455, 615},
         .background = 0xC0C0C0,
         .tooltip = u"Ну что, начнём?",
         .click = &StartWindow::Kommanda1_Click,
         .font = comicSans,
         .pointer = Qt::BusyCursor},
        {.name = "Test",
         .caption = u"Тесты",
         .place = {120, 840, 4455, 615},
         .background = 0xFFC0C0,
         .tooltip = u"Протестируетесь?",
         .click = &StartWindow::Test_Click,
         .font = comicSans,
         .pointer = Qt::BusyCursor},
        {.name = "Комманда3",
         .caption = u"Помощь!",
         .place = {120, 1560, 4455, 615},
         .background = 0xC0C0FF,
         .tooltip = u"Что не понимаете?",
         .click = &StartWindow::Kommanda3_Click,
         .font = comicSans,
         .pointer = Qt::WhatsThisCursor},
        {.name = "Комманда2",
         .caption = u"Выход!",
         .place = {120, 2280, 4455, 615},
         .background = 0xFFC080,
         .tooltip = u"Пока-пока!",
         .click = &StartWindow::Kommanda2_Click,
         .font = comicSans,
         .pointer = Qt::WaitCursor},
};

} // namespace

StartWindow::StartWindow()
    : ProgramWindow({.id = id,
                     .name = "start",
                     .caption = QStringLiteral("Добро пожаловать!"),
                     .hasIcon = true,
                     .clientArea = {3495, 3090, 4680, 3015}})
{
    const auto made = addButtons(buttons);
    setTabRing({made[0], made[3], made[2], made[1]});
    prepareNext<TablicaWindow>();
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
