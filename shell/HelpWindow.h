#pragma once

#include "shell/ProgramWindow.h"

class QPlainTextEdit;

// The help text in an editable box, and one button back to the welcome window. Whatever is
// typed into the box goes with the window.
class HelpWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Help;

    HelpWindow();

    // The text the box holds when the window is built: 18 lines, each ended by CR LF.
    static QString helpText();

    void Kommanda1_Click(); // "Выход"
};
