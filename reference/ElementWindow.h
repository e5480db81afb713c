#pragma once

#include "shell/ProgramWindow.h"

class GraphicButton;
class QPlainTextEdit;

// The element card: number, symbol, mass, name, oxidation states and the description of one
// element, all written into it by ShowElement. It has no icon and keeps no data of its own.
class ElementWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Element;

    ElementWindow();

    QPlainTextEdit *inf() const { return m_inf; }
    GraphicButton *oks() const { return m_oks; }
    GraphicButton *nam() const { return m_nam; }
    GraphicButton *mas() const { return m_mas; }
    GraphicButton *sig() const { return m_sig; }
    GraphicButton *num() const { return m_num; }

    // Tells assistive technology which element the card shows ("Железо, Fe, № 26"), as its
    // description: the caption says "Элемент!" for every element.
    void describeElement();

    void Kommanda1_Click(); // "Выход"
    void Kommanda2_Click(); // "Выход из программы!"

private:
    QPlainTextEdit *m_inf;
    GraphicButton *m_oks;
    GraphicButton *m_nam;
    GraphicButton *m_mas;
    GraphicButton *m_sig;
    GraphicButton *m_num;
};
