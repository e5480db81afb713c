#include "reference/Catalogue.h"

#include "reference/CatalogueData.h"

namespace Module {

CatalogueTable ElementSymbol("ElementSymbol");
CatalogueTable ElementName("ElementName");
CatalogueTable ElementMass("ElementMass");
CatalogueTable ElementOxidation("ElementOxidation");
CatalogueTable ElementInfo("ElementInfo");

namespace {

// The texts are static data of the program: a QString over them shares the characters instead
// of copying them, so a full fill costs 550 stores and no allocation.
QString text(std::u16string_view view)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.data()),
                                qsizetype(view.size()));
}

template<class Pick>
void fill(CatalogueTable &table, Pick pick)
{
    for (int n = CatalogueTable::lower; n <= CatalogueTable::upper; ++n)
        table.set(n, text(pick(n)));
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
