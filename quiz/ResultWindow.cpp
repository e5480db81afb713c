#include "quiz/ResultWindow.h"

#include "quiz/MenuWindow.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

namespace {

enum { Label, Pr, Percent, Exit, End };
// The top row reads as one line; each right-hand part starts 15 twips inside its neighbour.
constexpr ResultWindow::ButtonDesign<ResultWindow> buttons[] = {
        {.name = "Комманда1",
         .caption = u"Ваш результат -",
         .place = {120, 120, 1455, 375},
         .background = 0xC0FFC0},
        {.name = "pr",
         .caption = u"Комманда2",
         .place = {1560, 120, 495, 375},
         .background = 0xFFC0C0},
        {.name = "Комманда3",
         .caption = u"%",
         .place = {2040, 120, 495, 375},
         .background = 0xC0FFC0},
        {.name = "exit",
         .caption = u"В главное меню",
         .place = {120, 720, 1455, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Выход в главное меню!",
         .click = &ResultWindow::exit_Click},
        {.name = "end",
         .caption = u"Выход",
         .place = {1680, 720, 855, 375},
         .background = 0xFFE0C0,
         .tooltip = u"Выход в меню тестов!",
         .click = &ResultWindow::end_Click},
};

} // namespace

ResultWindow::ResultWindow()
    : ProgramWindow({.id = id,
                     .name = "result",
                     .caption = QStringLiteral("Результат"),
                     .hasIcon = true,
                     .clientArea = {4680, 3930, 2610, 1200}})
{
    const auto made = addButtons(buttons);
    m_pr = made[Pr];
    // The top row is one phrase on screen; a screen reader hears it whole on each of its parts,
    // first when the window opens with the focus on its start.
    for (GraphicButton *part : {made[Label], made[Pr], made[Percent]})
        part->setSpokenName([label = made[Label], pr = made[Pr], percent = made[Percent]] {
            return label->text() + QLatin1Char(' ') + pr->text() + QLatin1Char(' ')
                    + percent->text();
        });
    setTabRing({made[Label], made[Pr], made[Percent], made[Exit], made[End]});
}

void ResultWindow::exit_Click()
{
    WindowRegistry::close<ResultWindow>();
    WindowRegistry::show<StartWindow>();
}

void ResultWindow::end_Click()
{
    WindowRegistry::close<ResultWindow>();
    WindowRegistry::show<MenuWindow>();
}
