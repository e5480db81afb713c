// A test program of the tests' own support: an error of the program that escapes one row of a
// table fails that row by name, and the rows and test functions after it still run
// (check-row-errors.sh reads what it prints).
#include "TestSupport.h"
#include "core/ProgramError.h"

#include <QTest>

class RowErrorsTest : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("a row before") << false;
        QTest::newRow("a row that throws") << true;
        QTest::newRow("the row after it") << false;
    }
    void rows()
    {
        QFETCH(bool, throws);
        if (throws)
            throw ProgramError(ProgramError::Kind::Overflow, QStringLiteral("row"));
        QVERIFY(!throws);
    }
    void afterTheRows() { QVERIFY(true); }
};

CHEMREF_TEST_MAIN(RowErrorsTest)
#include "row_errors.moc"
