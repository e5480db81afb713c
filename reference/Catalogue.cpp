#include "reference/Catalogue.h"

#include "core/StaticText.h"
#include "reference/CatalogueData.h"

namespace Module {

CatalogueTable ElementSymbol("ElementSymbol");
CatalogueTable ElementName("ElementName");
CatalogueTable ElementMass("ElementMass");
CatalogueTable ElementOxidation("ElementOxidation");
CatalogueTable ElementInfo("ElementInfo");

namespace {

// Each slot shares its text with the static data: a full fill costs 550 stores and no
// allocation.
template<class Pick>
void fill(CatalogueTable &table, Pick pick)
{
    for (int n = CatalogueTable::lower; n <= CatalogueTable::upper; ++n)
        table.set(n, staticText(pick(n)));
}

} // namespace

void FillCatalogue()
{
    using CatalogueData::rows;
    fill(ElementInfo, [](int n) {
        if (n == 0)
            return CatalogueData::placeholder;
        if (n <= int(CatalogueData::descriptions.size()))
            return CatalogueData::descriptions[std::size_t(n - 1)];
        // No description for 106 to 109: the slot holds the symbol alone.
        return rows[std::size_t(n)].symbol;
    });
    fill(ElementMass, [](int n) { return rows[std::size_t(n)].mass; });
    fill(ElementSymbol, [](int n) { return rows[std::size_t(n)].symbol; });
    fill(ElementName, [](int n) { return rows[std::size_t(n)].name; });
    fill(ElementOxidation, [](int n) { return rows[std::size_t(n)].oxidation; });
}

} // namespace Module
