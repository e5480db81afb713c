// The element catalogue: the five tables, their bounds and the fill.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "reference/Catalogue.h"

#include <QList>
#include <QPair>
#include <QTest>

namespace {
#include "data/designed_catalogue.inc"

// The order is a contract: edgeCases_data() and readOutsideTheBounds_data() store positions in
// this list, so their enum and name array must follow it. A table moved here without them would be
// tested under another's name. The fill writes in a different order, which fillOrder() spells out
// itself.
const QList<Module::CatalogueTable *> &allTables()
{
    static const QList<Module::CatalogueTable *> tables{
            &Module::ElementSymbol, &Module::ElementName, &Module::ElementMass,
            &Module::ElementOxidation, &Module::ElementInfo};
    return tables;
}

// Lives outside the test class because recordWrite() receives no context argument through which it
// could reach a test object.
QList<QPair<QString, int>> writes;
void recordWrite(const char *table, int index)
{
    writes.append({QString::fromLatin1(table), index});
}

// Flattens the catalogue table by table, slot 0 included, into 5 × 110 = 550 strings. Slot n of
// table t lands at t * 110 + n, so the name of element 26 is entry 136.
QStringList snapshot()
{
    QStringList all;
    for (Module::CatalogueTable *table : allTables()) {
        for (int n = 0; n <= 109; ++n)
            all << table->at(n);
    }
    return all;
}
} // namespace

// The tests share the one global catalogue, and each test that needs it filled fills it itself, so
// a single test or data row can be run alone.
class CatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first slot: Qt Test runs the private slots in the order of their declaration,
    // and nearly every later test fills the tables for the rest of the process.
    void emptyBeforeTheFirstFill();
    void slotsAsDesigned_data();
    void slotsAsDesigned();
    void edgeCases_data();
    void edgeCases();
    void placeholderInSlotZero();
    void oneLetterSymbols();
    void readOutsideTheBounds_data();
    void readOutsideTheBounds();
    void secondFillEqualsTheFirst();
    void fillOrder();
};

void CatalogueTest::emptyBeforeTheFirstFill()
{
    // Nothing fills the catalogue at start; this runs before any fill in this process.
    for (Module::CatalogueTable *table : allTables()) {
        for (int n = 0; n <= 109; ++n)
            QVERIFY2(table->at(n).isEmpty(), table->name());
    }
}

void CatalogueTest::slotsAsDesigned_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("oxidation");
    for (const DesignedElement &e : designedElements) {
        QTest::addRow("%d %s", e.number, qPrintable(QString::fromUtf16(e.symbol)))
                << e.number << QString::fromUtf16(e.symbol) << QString::fromUtf16(e.name)
                << QString::fromUtf16(e.mass) << QString::fromUtf16(e.oxidation);
    }
}

void CatalogueTest::slotsAsDesigned()
{
    QFETCH(int, number);
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QFETCH(QString, mass);
    QFETCH(QString, oxidation);
    Module::FillCatalogue();
    QCOMPARE(Module::ElementSymbol.at(number), symbol);
    QCOMPARE(Module::ElementName.at(number), name);
    QCOMPARE(Module::ElementMass.at(number), mass);
    QCOMPARE(Module::ElementOxidation.at(number), oxidation);
    // The designed data has no column for the description, so here it only has to be present.
    QVERIFY(!Module::ElementInfo.at(number).isEmpty());
}

void CatalogueTest::edgeCases_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("table"); // index into allTables()
    QTest::addColumn<QString>("text");
    // The values are positions in allTables(): Mass is 2, which selects ElementMass. The rows cast
    // them to int because Qt Test requires the streamed type to match the column's type.
    enum { Symbol, Name, Mass, Oxidation, Info };

    QTest::newRow("krypton keeps its trailing zero") << 36 << int(Mass) << "83.80";
    QTest::newRow("tellurium keeps its trailing zero") << 52 << int(Mass) << "127.60";
    QTest::newRow("bismuth keeps its trailing zero") << 83 << int(Mass) << "208.980";
    QTest::newRow("dysprosium one decimal") << 66 << int(Mass) << "162.5";
    QTest::newRow("lead one decimal") << 82 << int(Mass) << "207.2";
    QTest::newRow("nobelium one decimal") << 102 << int(Mass) << "259.1";
    QTest::newRow("technetium in brackets") << 43 << int(Mass) << "[98]";
    QTest::newRow("radon in brackets") << 86 << int(Mass) << "[222]";
    QTest::newRow("curium shares 247.07") << 96 << int(Mass) << "247.07";
    QTest::newRow("berkelium shares 247.07") << 97 << int(Mass) << "247.07";
    QTest::newRow("helium standard weight") << 2 << int(Mass) << "4.0026";
    QTest::newRow("fluorine standard weight") << 9 << int(Mass) << "18.9984";
    QTest::newRow("iodine standard weight") << 53 << int(Mass) << "126.9045";
    QTest::newRow("iodine symbol") << 53 << int(Symbol) << "I";
    QTest::newRow("krypton inert gas") << 36 << int(Oxidation) << "+2,+4, Ин.газ";
    QTest::newRow("xenon inert gas") << 54 << int(Oxidation) << "+2,+4,+6,И.г.";
    QTest::newRow("radon inert gas") << 86 << int(Oxidation) << "+2, Ин. газ";
    QTest::newRow("neon inert gas") << 10 << int(Oxidation) << "Инерт. газ";
    QTest::newRow("104 symbol") << 104 << int(Symbol) << "Ku";
    QTest::newRow("104 name without second name") << 104 << int(Name) << "Курчатовий";
    QTest::newRow("105 symbol") << 105 << int(Symbol) << "Db";
    QTest::newRow("105 name without second name") << 105 << int(Name) << "Нильсборий";
    QTest::newRow("105 mass") << 105 << int(Mass) << "[262]";
    for (int n = 104; n <= 109; ++n)
        QTest::addRow("%d oxidation dash blank dash", n) << n << int(Oxidation) << "- -";
    const char *late[] = {"Sg", "Bh", "Hs", "Mt"};
    const char16_t *lateNames[] = {u"Сиборгий", u"Борий", u"Хассий", u"Мейтнерий"};
    const char *lateMasses[] = {"[266]", "[264]", "[269]", "[268]"};
    // The three arrays run in parallel from element 106: i = 2 gives 108 with "Hs", "Хассий" and
    // "[269]". The symbol serves twice, since these four elements have it as their description
    // too.
    for (int i = 0; i < 4; ++i) {
        const int n = 106 + i;
        QTest::addRow("%d symbol", n) << n << int(Symbol) << late[i];
        QTest::addRow("%d name", n) << n << int(Name) << QString::fromUtf16(lateNames[i]);
        QTest::addRow("%d mass", n) << n << int(Mass) << lateMasses[i];
        QTest::addRow("%d description is the symbol", n) << n << int(Info) << late[i];
    }
}

void CatalogueTest::edgeCases()
{
    QFETCH(int, number);
    QFETCH(int, table);
    QFETCH(QString, text);
    Module::FillCatalogue();
    QCOMPARE(allTables().at(table)->at(number), text);
}

void CatalogueTest::placeholderInSlotZero()
{
    Module::FillCatalogue();
    const QString placeholder = Module::ElementSymbol.at(0);
    // Without this check, empty slots would equal each other and the comparisons below would pass
    // on tables that were never filled.
    QVERIFY(!placeholder.isEmpty());
    for (Module::CatalogueTable *table : allTables())
        QCOMPARE(table->at(0), placeholder);
    // No element's text is the placeholder, so a card showing it would stand out.
    for (int n = 1; n <= 109; ++n)
        QVERIFY(Module::ElementSymbol.at(n) != placeholder);
}

void CatalogueTest::oneLetterSymbols()
{
    Module::FillCatalogue();
    QStringList single;
    for (int n = 1; n <= 109; ++n) {
        const QString symbol = Module::ElementSymbol.at(n);
        QVERIFY2(symbol.size() <= 2 && symbol.at(0).isUpper(), qPrintable(symbol));
        if (symbol.size() == 1)
            single << symbol;
    }
    // The list was collected by ascending atomic number, so this checks the order as well as the
    // membership, from H at 1 to U at 92.
    QCOMPARE(single,
             QStringList({"H", "B", "C", "N", "O", "F", "P", "S", "K", "V", "Y", "I", "W", "U"}));
}

void CatalogueTest::readOutsideTheBounds_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("index");
    const char *names[]
            = {"ElementSymbol", "ElementName", "ElementMass", "ElementOxidation", "ElementInfo"};
    for (int t = 0; t < 5; ++t) {
        // 110 and -1 lie just outside the valid range 0 to 109; the other two are the ends of the
        // signed 16-bit range. With five tables this makes 20 rows.
        for (int index : {110, -1, 32767, -32768})
            QTest::addRow("%s(%d)", names[t], index) << t << index;
    }
}

void CatalogueTest::readOutsideTheBounds()
{
    QFETCH(int, table);
    QFETCH(int, index);
    Module::FillCatalogue();
    try {
        (void)allTables().at(table)->at(index);
        // Reached only when at() returns normally. QFAIL records the failure and leaves the
        // function; an exception of another type is not caught here.
        QFAIL("the read did not fail");
    } catch (const ProgramError &error) {
        QCOMPARE(error.kind(), ProgramError::Kind::SubscriptOutOfRange);
        QVERIFY(error.detail().contains(QString::number(index)));
    }
}

void CatalogueTest::secondFillEqualsTheFirst()
{
    Module::FillCatalogue();
    const QStringList first = snapshot();
    // Even a slot changed in between is written again.
    Module::ElementName.set(26, QStringLiteral("испорчено"));
    Module::FillCatalogue();
    // Entry 136 of the snapshot holds the overwritten name, so the lists match only if the second
    // fill restored it.
    QCOMPARE(snapshot(), first);
}

void CatalogueTest::fillOrder()
{
    // The list is emptied before the observer is installed, so it holds the writes of this one
    // fill. The observer is removed right afterwards, so that fills in other tests add nothing.
    writes.clear();
    Module::CatalogueTable::writeObserver = recordWrite;
    Module::FillCatalogue();
    Module::CatalogueTable::writeObserver = nullptr;

    // The fill finishes one table before it starts the next, slots ascending from 0: entry 109 is
    // ElementInfo slot 109 and entry 110 is ElementMass slot 0.
    QList<QPair<QString, int>> expected;
    for (const char *table :
         {"ElementInfo", "ElementMass", "ElementSymbol", "ElementName", "ElementOxidation"}) {
        for (int n = 0; n <= 109; ++n)
            expected.append({QString::fromLatin1(table), n});
    }
    // 5 tables × 110 slots, each written exactly once. Comparing the count first reports a missing
    // or repeated write as a plain number.
    QCOMPARE(writes.size(), 550);
    QCOMPARE(writes, expected);
}

CHEMREF_TEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
