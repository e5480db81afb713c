#pragma once

#include "shell/ProgramWindow.h"

class GraphicButton;

// The welcome window and main menu: four large buttons, each of which closes this window
// before it opens the next one.
class StartWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Start;

    StartWindow();

    void Kommanda1_Click(); // "Запустить справочник!"
    void Test_Click(); // "Тесты"
    void Kommanda3_Click(); // "Помощь!"
    void Kommanda2_Click(); // "Выход!"
};
