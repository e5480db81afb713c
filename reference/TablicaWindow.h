#pragma once

#include "reference/OpeningCells.h"
#include "shell/ProgramWindow.h"

#include <QFont>
#include <QPoint>

class ElementCell;

// The periodic table: 109 coloured cells, group headers, period numbers, the title and two exit
// buttons. A click on a cell 1 to openingCells opens the card of that element; the others are
// disabled.
class TablicaWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Tablica;
    static constexpr int cellCount = 109;

    TablicaWindow();
    // Only the window; buildStep() adds the controls of the design, in its order, one at a
    // time, and returns false once the window is complete (built ahead by Preparation).
    explicit TablicaWindow(Preparation::InSteps);
    bool buildStep();

    ElementCell *cell(int number) const { return m_cells[number - 1]; }

    // The layout rule of the table: the top-left corner of cell n in twips.
    static QPoint cellPlace(int number);
    // The background of cell n: its block, pale for the s and p cells of periods 1 and 2.
    static QRgb cellBackground(int number);
    // Whether cell n has black text set rather than the system's text colour.
    static bool cellHasBlackText(int number);
    // Where cell n stands, read off the headers above it and the period number beside it:
    // "Период 4, группа VIII B"; the lanthanides and actinides stand where the marker after La
    // or Ac points from, "Период 6, группа III B, лантаниды".
    static QString cellPlaceName(int number);
    // The block of cell n in the words of the help text's legend of the colours: "s-элемент",
    // "p-элемент", "d-элемент" or "f-элемент".
    static QString cellBlockName(int number);
    // The cell that an arrow key on cell n goes to: the nearest in that direction in the same
    // row (Left, Right) or in the column it overlaps (Up, Down), past gaps and the disabled
    // cells; 0 where there is none.
    static int neighbour(int number, Qt::Key direction);

#define CHEMREF_DECLARE_CELL_CLICK(n) void q##n##_click();
    CHEMREF_OPENING_CELLS(CHEMREF_DECLARE_CELL_CLICK)
#undef CHEMREF_DECLARE_CELL_CLICK

    void end_Click(); // "Выход"
    void full_end_Click(); // "Выход из программы"

private:
    void addCell(int number);
    void addTitle();
    void addHeader(int index);

    ElementCell *m_cells[cellCount] = {};
    QFont m_cellFonts[3];
    int m_pieces = 0; // the pieces of the design added so far
};
