#include "quiz/MenuWindow.h"

#include "quiz/QuizBank.h"
#include "quiz/TestWindow.h"
#include "shell/Module.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

namespace {

enum { T1, Label, Exit, End };
constexpr MenuWindow::ButtonDesign<MenuWindow> buttons[] = {
        {.name = "t1",
         .caption = u"Основные понятия и законы химии",
         .place = {120, 120, 4455, 375},
         .background = 0xC0C0FF,
         .click = &MenuWindow::t1_Click},
        {.name = "Комманда1",
         .caption = u"Тест пока всего один!",
         .place = {120, 600, 4455, 495},
         .background = 0xC0C0FF},
        {.name = "exit",
         .caption = u"Выход из программы",
         .place = {120, 1200, 1815, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Выход из программы!",
         .click = &MenuWindow::exit_Click},
        {.name = "end",
         .caption = u"Выход",
         .place = {3720, 1200, 855, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Выход в главное меню!",
         .click = &MenuWindow::end_Click},
};

} // namespace

MenuWindow::MenuWindow()
    : ProgramWindow({.id = id,
                     .name = "Menu",
                     .caption = QStringLiteral("Меню"),
                     .hasIcon = true,
                     .clientArea = {3450, 3210, 4680, 1695}})
{
    const auto made = addButtons(buttons);
    m_t1 = made[T1];
    setTabRing({made[T1], made[End], made[Exit], made[Label]});
}

void MenuWindow::t1_Click()
{
    // The question window is filled completely while still hidden: no design caption shows.
    WindowRegistry::window<TestWindow>()->tema()->setText(
            WindowRegistry::window<MenuWindow>()->t1()->text());
    WindowRegistry::close<MenuWindow>();
    Module::Score = 0;
    Module::QuestionNo = 1;
    Module::LoadTest();
    TestWindow::showQuestion(1);
    WindowRegistry::show<TestWindow>();
}

void MenuWindow::end_Click()
{
    WindowRegistry::close<MenuWindow>();
    WindowRegistry::show<StartWindow>();
}

void MenuWindow::exit_Click()
{
    WindowRegistry::close<MenuWindow>();
}
