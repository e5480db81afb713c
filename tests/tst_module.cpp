// The shared module's number helpers, with the errors they raise, and the tables with fixed
// bounds that the catalogue and the quiz bank are made of.
#include "TestSupport.h"
#include "core/FixedTable.h"
#include "core/ProgramError.h"
#include "shell/Module.h"

#include <QTest>
#include <functional>
#include <limits>

using Step = std::function<void()>;
Q_DECLARE_METATYPE(Step)

class ModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void toText_data();
    void toText();
    void toDouble_data();
    void toDouble();
    void toInt16_data();
    void toInt16();
    void add_data();
    void add();
    void numberErrors_data();
    void numberErrors();
    void fixedTableInside_data();
    void fixedTableInside();
    void fixedTableOutside_data();
    void fixedTableOutside();
};

void ModuleTest::toText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("ten") << 10 << "10";
    QTest::newRow("105") << 105 << "105";
    QTest::newRow("negative") << -7 << "-7";
    QTest::newRow("largest") << 32767 << "32767";
    QTest::newRow("smallest") << -32768 << "-32768";
}

void ModuleTest::toText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(Module::toText(qint16(value)), text);
}

void ModuleTest::toDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("ten") << "10" << 10.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("decimal point") << "2.5" << 2.5;
    QTest::newRow("blanks around") << " 10 " << 10.0;
}

void ModuleTest::toDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Module::toDouble(text), value);
}

void ModuleTest::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("2.4 down") << 2.4 << 2;
    QTest::newRow("2.6 up") << 2.6 << 3;
    QTest::newRow("32767.4 to the largest") << 32767.4 << 32767;
    QTest::newRow("-32768.5 to even, the smallest") << -32768.5 << -32768;
    QTest::newRow("100") << 100.0 << 100;
}

void ModuleTest::toInt16()
{
    QFETCH(double, value);
    QFETCH(int, stored);
    QCOMPARE(int(Module::toInt16(value)), stored);
}

void ModuleTest::add_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("sum");

    QTest::newRow("score plus 10") << 30 << 10 << 40;
    QTest::newRow("up to the largest") << 32757 << 10 << 32767;
    QTest::newRow("down to the smallest") << -32767 << -1 << -32768;
    QTest::newRow("signs mixed") << -32768 << 32767 << -1;
}

void ModuleTest::add()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, sum);
    QCOMPARE(int(Module::add(qint16(a), qint16(b))), sum);
}

void ModuleTest::numberErrors_data()
{
    QTest::addColumn<Step>("operation");
    QTest::addColumn<int>("kind");

    const int mismatch = int(ProgramError::Kind::TypeMismatch);
    const int overflow = int(ProgramError::Kind::Overflow);
    const int floatingPoint = int(ProgramError::Kind::FloatingPoint);

    QTest::newRow("toDouble of the empty text")
            << Step([] { Module::toDouble(QString()); }) << mismatch;
    QTest::newRow("toDouble of blanks")
            << Step([] { Module::toDouble(QStringLiteral("  ")); }) << mismatch;
    QTest::newRow("toDouble of a word")
            << Step([] { Module::toDouble(QStringLiteral("abc")); }) << mismatch;
    QTest::newRow("toDouble with a decimal comma")
            << Step([] { Module::toDouble(QStringLiteral("1,5")); }) << mismatch;
    // The toolkit reads these words as numbers that no variable of the program can hold.
    QTest::newRow("toDouble of inf")
            << Step([] { Module::toDouble(QStringLiteral("inf")); }) << overflow;
    QTest::newRow("toDouble of -inf")
            << Step([] { Module::toDouble(QStringLiteral(" -inf")); }) << overflow;
    QTest::newRow("toDouble of nan")
            << Step([] { Module::toDouble(QStringLiteral("nan")); }) << overflow;
    QTest::newRow("toInt16 of 32767.5") << Step([] { Module::toInt16(32767.5); }) << overflow;
    QTest::newRow("toInt16 of -32769") << Step([] { Module::toInt16(-32769.0); }) << overflow;
    QTest::newRow("toInt16 of infinity")
            << Step([] { Module::toInt16(std::numeric_limits<double>::infinity()); }) << overflow;
    QTest::newRow("toInt16 of NaN")
            << Step([] { Module::toInt16(std::numeric_limits<double>::quiet_NaN()); })
            << floatingPoint;
    QTest::newRow("32767 + 1") << Step([] { Module::add(32767, 1); }) << overflow;
    QTest::newRow("-32768 - 1") << Step([] { Module::add(-32768, -1); }) << overflow;
}

void ModuleTest::numberErrors()
{
    QFETCH(Step, operation);
    QFETCH(int, kind);
    try {
        operation();
        QFAIL("no error");
    } catch (const ProgramError &error) {
        QCOMPARE(int(error.kind()), kind);
    }
}

namespace {
// A table whose bounds do not start at 0, so that a wrong offset shows.
using Fixture = FixedTable<3, 7>;
} // namespace

void ModuleTest::fixedTableInside_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("lower bound") << 3;
    QTest::newRow("inside") << 5;
    QTest::newRow("upper bound") << 7;
}

void ModuleTest::fixedTableInside()
{
    QFETCH(int, index);
    Fixture table("Fixture");
    for (int i = Fixture::lower; i <= Fixture::upper; ++i)
        QVERIFY(table.at(i).isEmpty());
    table.set(index, QStringLiteral("Fe"));
    for (int i = Fixture::lower; i <= Fixture::upper; ++i)
        QCOMPARE(table.at(i), i == index ? QStringLiteral("Fe") : QString());
}

void ModuleTest::fixedTableOutside_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("write");

    QTest::newRow("read at lower - 1") << 2 << false;
    QTest::newRow("read at upper + 1") << 8 << false;
    QTest::newRow("read at 0") << 0 << false;
    QTest::newRow("read far below") << std::numeric_limits<int>::min() << false;
    QTest::newRow("write at lower - 1") << 2 << true;
    QTest::newRow("write at upper + 1") << 8 << true;
    QTest::newRow("write far above") << std::numeric_limits<int>::max() << true;
}

void ModuleTest::fixedTableOutside()
{
    QFETCH(int, index);
    QFETCH(bool, write);
    Fixture table("Fixture");
    for (int i = Fixture::lower; i <= Fixture::upper; ++i)
        table.set(i, QString::number(i));
    try {
        if (write)
            table.set(index, QStringLiteral("X"));
        else
            (void)table.at(index);
        QFAIL("no error");
    } catch (const ProgramError &error) {
        QCOMPARE(error.kind(), ProgramError::Kind::SubscriptOutOfRange);
    }
    // Nothing inside the bounds was touched.
    for (int i = Fixture::lower; i <= Fixture::upper; ++i)
        QCOMPARE(table.at(i), QString::number(i));
}

CHEMREF_TEST_MAIN(ModuleTest)

#include "tst_module.moc"
