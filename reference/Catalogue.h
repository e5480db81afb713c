#pragma once

#include "core/FixedTable.h"

// The element catalogue of the shared module: five parallel tables of display text, slot n
// for the element with atomic number n, slot 0 a placeholder.
namespace Module {

using CatalogueTable = FixedTable<0, 109>;

extern CatalogueTable ElementSymbol;
extern CatalogueTable ElementName;
extern CatalogueTable ElementMass;
extern CatalogueTable ElementOxidation;
extern CatalogueTable ElementInfo;

// Writes all 550 slots with their fixed texts: ElementInfo, then ElementMass, ElementSymbol,
// ElementName and ElementOxidation, each from slot 0 to 109. Nothing is cached between calls;
// the texts are the program's static data, so a fill copies no characters.
void FillCatalogue();

} // namespace Module
