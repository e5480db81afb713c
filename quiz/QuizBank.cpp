#include "quiz/QuizBank.h"

#include "shell/Module.h"

namespace Module {

BankTable QuestionText("QuestionText");
BankTable AnswerA("AnswerA");
BankTable AnswerB("AnswerB");
BankTable AnswerC("AnswerC");
BankTable AnswerD("AnswerD");
BankTable PointsA("PointsA");
BankTable PointsB("PointsB");
BankTable PointsC("PointsC");
BankTable PointsD("PointsD");

namespace {

struct Question
{
    const char16_t *text;
    const char16_t *answers[4]; // A, B, C, D
    int right; // 0 for A ... 3 for D
};

// The test "Основные понятия и законы химии". The texts keep their blanks and dashes exactly
// as the pupils see them; every right answer is worth 10 points.
constexpr Question questions[10] = {
        {u"1) Сколько химических элементов известно в наше время? ",
         {u"менее 102", u"103 - 107", u"108-115", u"более 116"},
         3},
        {u"2) Какой элемент используется в качестве условного эталона относительной атомной "
         u"массы? ",
         {u"водород", u"кислород", u"азот", u"углерод"},
         3},
        {u"3) Какое из данных явлений относится к химическим? ",
         {u"ржавление железа", u"плавление льда", u"растворение сахара в воде",
          u"перемалывание зерна в муку"},
         0},
        {u"4) Веществом не является: ",
         {u"протон", u"молекула", u"электрическое поле", u"атом"},
         2},
        {u"5) Укажите вещество молекулярного строения: ",
         {u"железо(III) - оксид", u"натрий сульфат", u"глюкоза", u"барий гидроксид"},
         2},
        {u"6) Укажите сложное вещество: ", {u"калий оксид", u"озон", u"ртуть", u"хлор"}, 0},
        {u"7) Укажите простое вещество: ", {u"вода", u"ртуть", u"бензин", u"воздух"}, 1},
        {u"8) Относительная формульная масса NaOH ? ", {u"35", u"50", u"30", u"40"}, 3},
        {u"9) Каково химическое количество метана, в образце которого содержится 18,06 * 10^23 "
         u"молекул? ",
         {u"1", u"2", u"3", u"4"},
         2},
        {u"10) Каково химическое количество серной кислоты в образце массой 392 г.? ",
         {u"1", u"2", u"3", u"4"},
         3},
};

constexpr qint16 rightPoints = 10;
constexpr qint16 wrongPoints = 0;

} // namespace

BankTable &PointsOf(int answer)
{
    BankTable *const points[4] = {&PointsA, &PointsB, &PointsC, &PointsD};
    return *points[answer];
}

void LoadTest()
{
    BankTable *answers[4] = {&AnswerA, &AnswerB, &AnswerC, &AnswerD};
    for (int n = 1; n <= 10; ++n) {
        const Question &q = questions[n - 1];
        QuestionText.set(n, QString::fromUtf16(q.text));
        for (int a = 0; a < 4; ++a) {
            answers[a]->set(n, QString::fromUtf16(q.answers[a]));
            PointsOf(a).set(n, toText(a == q.right ? rightPoints : wrongPoints));
        }
    }
}

} // namespace Module
