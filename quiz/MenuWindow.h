#pragma once

#include "shell/ProgramWindow.h"

// The test menu: the one test, a label, and the two ways out.
class MenuWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Menu;

    MenuWindow();

    GraphicButton *t1() const { return m_t1; }

    void t1_Click(); // "Основные понятия и законы химии": start a run
    void end_Click(); // "Выход"
    void exit_Click(); // "Выход из программы"

private:
    GraphicButton *m_t1;
};
