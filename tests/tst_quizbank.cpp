// The quiz bank: the nine tables of the one test, their bounds and LoadTest.
#include "TestSupport.h"
#include "core/ProgramError.h"
#include "quiz/QuizBank.h"
#include "shell/Module.h"

#include <QList>
#include <QSet>
#include <QTest>

namespace {

// The order is relied on by index: textsEasyToGetWrong_data() refers to the tables as 0 to 4, so a
// table put in before AnswerD would shift its rows onto another table. The list holds pointers, so
// a caller sees what the tables hold at that moment.
const QList<Module::BankTable *> &allTables()
{
    static const QList<Module::BankTable *> tables{
            &Module::QuestionText, &Module::AnswerA, &Module::AnswerB,
            &Module::AnswerC,      &Module::AnswerD, &Module::PointsA,
            &Module::PointsB,      &Module::PointsC, &Module::PointsD};
    return tables;
}

// Used for the sum in oneRightAnswerPerQuestion(), where the order does not matter.
const QList<Module::BankTable *> &pointsTables()
{
    static const QList<Module::BankTable *> tables{&Module::PointsA, &Module::PointsB,
                                                   &Module::PointsC, &Module::PointsD};
    return tables;
}

// Flattens the bank into 9 * 11 = 99 strings, so that two states compare with a single QCOMPARE.
// Slot n of table t lands at position 11 * t + n: a difference at index 37 is slot 4 of the table
// at position 3, AnswerC.
QStringList snapshot()
{
    QStringList all;
    for (Module::BankTable *table : allTables()) {
        for (int n = 0; n <= 10; ++n)
            all << table->at(n);
    }
    return all;
}

// The observer gets no context argument, so its results go into these two globals. They outlive a
// test function, and whoever installs the observer has to clear both first.
QSet<QString> writtenSlots;
// Counts repeated stores too, while the set drops them: one slot written twice in place of another
// gives 90 writes but only 89 names.
int writeCount = 0;
// Builds the same name(index) text that loadWritesSlotsOneToTenOnly() looks up. If the two formats
// drifted apart, the lookup for slot 0 would find nothing and prove nothing.
void recordWrite(const char *table, int index)
{
    ++writeCount;
    writtenSlots.insert(QStringLiteral("%1(%2)").arg(QLatin1String(table)).arg(index));
}

} // namespace

// Checks the contents and bounds of the global tables in Module. The tables are shared by all test
// functions, so each function that needs contents calls LoadTest() itself. Qt Test runs the slots
// in the order of their declaration, which is what keeps emptyBeforeTheFirstLoad() ahead of the
// first load.
class QuizBankTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each single row of
    // a data-driven one.
    void init();
    void cleanup();

    // Runs first: nothing in this process has loaded the bank yet.
    void emptyBeforeTheFirstLoad();

    // A slot ending in _data fills the rows, and the slot of the same name without the ending runs
    // once per row.
    void questionsAsDesigned_data();
    void questionsAsDesigned();
    void textsEasyToGetWrong_data();
    void textsEasyToGetWrong();
    void oneRightAnswerPerQuestion();
    void loadWritesSlotsOneToTenOnly();
    void secondLoadEqualsTheFirst();
    void readOutsideTheBounds_data();
    void readOutsideTheBounds();
};

void QuizBankTest::init()
{
    TestSupport::reset();
}

void QuizBankTest::cleanup()
{
    // Taken off here and not at the end of the test, because a failing QCOMPARE returns at once
    // and the observer would go on recording in later tests.
    Module::BankTable::writeObserver = nullptr;
    TestSupport::reset();
}

void QuizBankTest::emptyBeforeTheFirstLoad()
{
    for (Module::BankTable *table : allTables()) {
        // Stops at 10 because a read beyond the bounds throws ProgramError, as
        // readOutsideTheBounds() shows.
        for (int n = 0; n <= 10; ++n) {
            QVERIFY2(table->at(n).isEmpty(),
                     qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(table->name())).arg(n)));
        }
    }
}

// A row holds the expected content of one slot number across all nine tables. The position in both
// lists is the answer's letter: in row 3 the first points value is 10, so answer A is the right
// one. Points are text, as in the tables.
void QuizBankTest::questionsAsDesigned_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers"); // A, B, C, D
    QTest::addColumn<QStringList>("points"); // A, B, C, D

    QTest::newRow("1 how many elements")
            << 1 << "1) Сколько химических элементов известно в наше время? "
            << QStringList{"менее 102", "103 - 107", "108-115", "более 116"}
            << QStringList{"0", "0", "0", "10"};
    QTest::newRow("2 standard of atomic mass")
            << 2
            << "2) Какой элемент используется в качестве условного эталона относительной атомной "
               "массы? "
            << QStringList{"водород", "кислород", "азот", "углерод"}
            << QStringList{"0", "0", "0", "10"};
    QTest::newRow("3 chemical phenomenon")
            << 3 << "3) Какое из данных явлений относится к химическим? "
            << QStringList{"ржавление железа", "плавление льда", "растворение сахара в воде",
                           "перемалывание зерна в муку"}
            << QStringList{"10", "0", "0", "0"};
    QTest::newRow("4 not a substance")
            << 4 << "4) Веществом не является: "
            << QStringList{"протон", "молекула", "электрическое поле", "атом"}
            << QStringList{"0", "0", "10", "0"};
    QTest::newRow("5 molecular structure")
            << 5 << "5) Укажите вещество молекулярного строения: "
            << QStringList{"железо(III) - оксид", "натрий сульфат", "глюкоза", "барий гидроксид"}
            << QStringList{"0", "0", "10", "0"};
    QTest::newRow("6 compound") << 6 << "6) Укажите сложное вещество: "
                                << QStringList{"калий оксид", "озон", "ртуть", "хлор"}
                                << QStringList{"10", "0", "0", "0"};
    QTest::newRow("7 simple substance")
            << 7
            << "7) Укажите простое вещество: " << QStringList{"вода", "ртуть", "бензин", "воздух"}
            << QStringList{"0", "10", "0", "0"};
    // 23 + 16 + 1 = 40, so the 10 points belong to D.
    QTest::newRow("8 formula mass of NaOH")
            << 8 << "8) Относительная формульная масса NaOH ? "
            << QStringList{"35", "50", "30", "40"} << QStringList{"0", "0", "0", "10"};
    // 18.06 * 10^23 divided by 6.02 * 10^23 per mole is 3, which is answer C.
    QTest::newRow("9 amount of methane")
            << 9
            << "9) Каково химическое количество метана, в образце которого содержится 18,06 * "
               "10^23 молекул? "
            << QStringList{"1", "2", "3", "4"} << QStringList{"0", "0", "10", "0"};
    // Sulphuric acid has 98 g per mole and 392 / 98 = 4, which is answer D.
    QTest::newRow("10 amount of sulphuric acid")
            << 10 << "10) Каково химическое количество серной кислоты в образце массой 392 г.? "
            << QStringList{"1", "2", "3", "4"} << QStringList{"0", "0", "0", "10"};
}

void QuizBankTest::questionsAsDesigned()
{
    QFETCH(int, number);
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, points);

    // Loaded anew for each row, so that a single row can also be run on its own.
    Module::LoadTest();
    QCOMPARE(Module::QuestionText.at(number), question);
    QCOMPARE(QStringList({Module::AnswerA.at(number), Module::AnswerB.at(number),
                          Module::AnswerC.at(number), Module::AnswerD.at(number)}),
             answers);
    QCOMPARE(QStringList({Module::PointsA.at(number), Module::PointsB.at(number),
                          Module::PointsC.at(number), Module::PointsD.at(number)}),
             points);

    // Every question starts with its number and ends with a blank after its "?" or ":".
    QVERIFY(question.startsWith(QString::number(number) + QStringLiteral(") ")));
    QVERIFY(question.endsWith(QStringLiteral("? ")) || question.endsWith(QStringLiteral(": ")));
}

// The length states the expected text a second time. Should a blank get lost both in the bank and
// in the literal here, the texts would still agree, but the length would not.
void QuizBankTest::textsEasyToGetWrong_data()
{
    QTest::addColumn<int>("table"); // index into allTables()
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("length");
    // The values 0 to 4 are positions in allTables() and have to follow its order. The rows cast
    // them to int because Qt Test checks the type of each value against the type of its column.
    enum { Question, A, B, C, D };

    QTest::newRow("question 4 keeps its trailing blank")
            << int(Question) << 4 << "4) Веществом не является: " << 26;
    QTest::newRow("question 9 has 93 characters")
            << int(Question) << 9
            << "9) Каково химическое количество метана, в образце которого содержится 18,06 * "
               "10^23 молекул? "
            << 93;
    QTest::newRow("question 8 has a blank before its question mark")
            << int(Question) << 8 << "8) Относительная формульная масса NaOH ? " << 41;
    QTest::newRow("1B blanks around the dash") << int(B) << 1 << "103 - 107" << 9;
    QTest::newRow("1C no blanks around the dash") << int(C) << 1 << "108-115" << 7;
    QTest::newRow("5A blanks around the dash") << int(A) << 5 << "железо(III) - оксид" << 19;
    QTest::newRow("6C mercury") << int(C) << 6 << "ртуть" << 5;
    QTest::newRow("7B mercury again") << int(B) << 7 << "ртуть" << 5;
}

void QuizBankTest::textsEasyToGetWrong()
{
    QFETCH(int, table);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QFETCH(int, length);
    Module::LoadTest();
    const QString actual = allTables().at(table)->at(number);
    QCOMPARE(actual, expected);
    QCOMPARE(actual.size(), length);
}

void QuizBankTest::oneRightAnswerPerQuestion()
{
    Module::LoadTest();
    double total = 0;
    for (int n = 1; n <= 10; ++n) {
        int right = 0;
        for (Module::BankTable *table : pointsTables()) {
            const QString points = table->at(n);
            // Compared as text, so another spelling of the same number, such as 10.0, is refused.
            QVERIFY2(points == QLatin1String("0") || points == QLatin1String("10"),
                     qPrintable(points));
            if (points == QLatin1String("10")) {
                ++right;
                total += Module::toDouble(points);
            }
        }
        QVERIFY2(right == 1, qPrintable(QStringLiteral("question %1: %2").arg(n).arg(right)));
    }
    QCOMPARE(total, 100.0);
}

void QuizBankTest::loadWritesSlotsOneToTenOnly()
{
    writtenSlots.clear();
    writeCount = 0;
    // Installed after the clearing and before the load, so that it records this one load.
    Module::BankTable::writeObserver = recordWrite;
    // Arbitrary values of a quiz under way; the load has to leave both as they are.
    Module::QuestionNo = 7;
    Module::Score = 40;

    Module::LoadTest();

    // One store per slot 1 to 10 of the nine tables, and nothing else touched.
    QCOMPARE(writeCount, 90);
    QCOMPARE(writtenSlots.size(), 90);
    for (Module::BankTable *table : allTables()) {
        // An empty slot 0 alone would not reveal a store of an empty string, so the record of
        // writes is asked as well.
        QVERIFY(!writtenSlots.contains(QStringLiteral("%1(0)").arg(QLatin1String(table->name()))));
        QVERIFY2(table->at(0).isEmpty(), table->name());
        for (int n = 1; n <= 10; ++n)
            QVERIFY2(!table->at(n).isEmpty(), table->name());
    }
    QCOMPARE(Module::QuestionNo, qint16(7));
    QCOMPARE(Module::Score, qint16(40));
    QVERIFY(WindowRegistry::isEmpty());
}

void QuizBankTest::secondLoadEqualsTheFirst()
{
    Module::LoadTest();
    const QStringList once = snapshot();
    // A slot changed in between is written back as well.
    Module::PointsB.set(3, QStringLiteral("abc"));
    // An emptied slot beside the wrong text above: a load that filled only empty slots would
    // restore this one and leave slot 3 of PointsB wrong.
    Module::QuestionText.set(4, QString());
    Module::LoadTest();
    QCOMPARE(snapshot(), once);
    Module::LoadTest();
    QCOMPARE(snapshot(), once);
}

void QuizBankTest::readOutsideTheBounds_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("index");
    for (int t = 0; t < allTables().size(); ++t) {
        // 11 and -1 lie just outside the slots 0 to 10, the other two are the ends of the 16-bit
        // range. Nine tables with four indexes each give 36 rows.
        for (int index : {11, -1, 32767, -32768})
            QTest::addRow("%s(%d)", allTables().at(t)->name(), index) << t << index;
    }
}

void QuizBankTest::readOutsideTheBounds()
{
    QFETCH(int, table);
    QFETCH(int, index);
    Module::LoadTest();
    try {
        const QString text = allTables().at(table)->at(index);
        QFAIL(qPrintable(QStringLiteral("the read did not fail but gave «%1»").arg(text)));
    } catch (const ProgramError &error) {
        // An exception of another type is not caught here and so cannot pass for the expected one.
        QCOMPARE(error.kind(), ProgramError::Kind::SubscriptOutOfRange);
    }
}

CHEMREF_TEST_MAIN(QuizBankTest)

#include "tst_quizbank.moc"
