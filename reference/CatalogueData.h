#pragma once

#include "reference/OpeningCells.h"

#include <array>
#include <string_view>

// The catalogue's fixed texts, as the program carries them.
namespace CatalogueData {

struct Row
{
    std::u16string_view symbol;
    std::u16string_view name;
    std::u16string_view mass;
    std::u16string_view oxidation;
};

// Slots 0 to 109; slot 0 is the placeholder row.
extern const std::array<Row, 110> rows;

// The description texts of the elements that have a card (index 0 is element 1), generated at
// build time from resources/descriptions.txt.
extern const std::array<std::u16string_view, openingCells> descriptions;

// The text that every table holds in slot 0.
inline constexpr std::u16string_view placeholder = u"-";

} // namespace CatalogueData
