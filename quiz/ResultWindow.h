#pragma once

#include "shell/ProgramWindow.h"

// The result of the quiz: "Ваш результат -", the score, "%", and the two ways out.
class ResultWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Result;

    ResultWindow();

    GraphicButton *pr() const { return m_pr; }

    void exit_Click(); // "В главное меню"
    void end_Click(); // "Выход": back to the test menu

private:
    GraphicButton *m_pr;
};
