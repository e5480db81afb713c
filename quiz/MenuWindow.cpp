#include "quiz/MenuWindow.h"

#include "quiz/QuizBank.h"
#include "quiz/TestWindow.h"
#include "shell/Module.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

namespace {

enum { T1, Label, Exit, End };
constexpr MenuWindow::ButtonDesign<MenuWindow> buttons[] = {
        {"t1", u"Основные понятия и законы химии", 120, 120, 4455, 375, 0xC0C0FF, nullptr,
         &MenuWindow::t1_Click},
        {"Комманда1", u"Тест пока всего один!", 120, 600, 4455, 495, 0xC0C0FF, nullptr, nullptr},
        {"exit", u"Выход из программы", 120, 1200, 1815, 375, 0xFFE0C0, u"Выход из программы!",
         &MenuWindow::exit_Click},
        {"end", u"Выход", 3720, 1200, 855, 375, 0xFFE0C0, u"Выход в главное меню!",
         &MenuWindow::end_Click},
};

} // namespace

MenuWindow::MenuWindow()
    : ProgramWindow({id, "Menu", QStringLiteral("Меню"), true, 3450, 3210, 4680, 1695})
{
    GraphicButton *made[std::size(buttons)];
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        made[i] = addButton(buttons[i]);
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
