#pragma once

// The elements that have a card, 1 to openingCells: their cells open it, the others are
// disabled. The one place of this number: the build reads it here for the table of descriptions
// (resources/descriptions.txt must have this many lines) and for the list of the cells' click
// handlers below, and the catalogue's table of descriptions is this long. Adding an element
// means raising it and adding the element's data.
inline constexpr int openingCells = 105;

// CHEMREF_OPENING_CELLS(X) is X(1) X(2) ... X(openingCells), for declaring and defining the
// cells' click handlers; the build writes it from the number above.
#include "generated/OpeningCellList.h"
