#include "quiz/TestWindow.h"

#include "platform/ScreenReaderBridge.h"
#include "quiz/MenuWindow.h"
#include "quiz/NextQuestion.h"
#include "quiz/QuizBank.h"
#include "shell/Module.h"
#include "shell/WindowRegistry.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>

namespace {

enum { Tema, Vopros, AnsA, AnsC, AnsB, AnsD, End };
// The answers stand two by two: A above B on the left, C above D on the right. Some answers
// are bare numbers ("35"); a screen reader says what they are.
constexpr TestWindow::ButtonDesign<TestWindow> buttons[] = {
        {.name = "Tema",
         .caption = u"Тема",
         .place = {120, 120, 4455, 615},
         .background = 0xFFC0FF},
        {.name = "vopros",
         .caption = u"Вопрос",
         .place = {360, 840, 3975, 615},
         .background = 0xC0C0FF},
        {.name = "ansA",
         .caption = u"Комманда2",
         .place = {360, 1560, 1935, 735},
         .background = 0xC0FFC0,
         .click = &TestWindow::ansA_Click,
         .spokenLabel = u"Ответ"},
        {.name = "ansC",
         .caption = u"Комманда2",
         .place = {2400, 1560, 1935, 735},
         .background = 0xC0FFC0,
         .click = &TestWindow::ansC_Click,
         .spokenLabel = u"Ответ"},
        {.name = "ansB",
         .caption = u"Комманда2",
         .place = {360, 2400, 1935, 735},
         .background = 0xC0FFC0,
         .click = &TestWindow::ansB_Click,
         .spokenLabel = u"Ответ"},
        {.name = "ansD",
         .caption = u"Комманда2",
         .place = {2400, 2400, 1935, 735},
         .background = 0xC0FFC0,
         .click = &TestWindow::ansD_Click,
         .spokenLabel = u"Ответ"},
        {.name = "end",
         .caption = u"Выход",
         .place = {3720, 3240, 855, 255},
         .background = 0xFFE0C0,
         .tooltip = u"Отмена теста с дальнейшим возвратом в меню тестов!",
         .click = &TestWindow::end_Click},
};

} // namespace

TestWindow::TestWindow()
    : ProgramWindow({.id = id,
                     .name = "Test",
                     .caption = QStringLiteral("Тест"),
                     .hasIcon = true,
                     .clientArea = {3540, 2595, 4680, 3585}})
{
    const auto made = addButtons(buttons);
    m_tema = made[Tema];
    m_vopros = made[Vopros];
    m_answers[0] = made[AnsA];
    m_answers[1] = made[AnsB];
    m_answers[2] = made[AnsC];
    m_answers[3] = made[AnsD];
    // A screen reader hears the question before each answer, first of all after an answer.
    for (GraphicButton *answer : m_answers)
        answer->setLabelledBy(m_vopros);
    setTabRing(
            {made[Vopros], made[AnsA], made[AnsD], made[AnsB], made[AnsC], made[Tema], made[End]});
}

void TestWindow::showQuestion(int n)
{
    using namespace Module;
    WindowRegistry::window<TestWindow>()->vopros()->setText(QuestionText.at(n));
    WindowRegistry::window<TestWindow>()->ansA()->setText(AnswerA.at(n));
    WindowRegistry::window<TestWindow>()->ansB()->setText(AnswerB.at(n));
    WindowRegistry::window<TestWindow>()->ansC()->setText(AnswerC.at(n));
    WindowRegistry::window<TestWindow>()->ansD()->setText(AnswerD.at(n));
    WindowRegistry::window<TestWindow>()->describeQuestion();
}

void TestWindow::describeQuestion()
{
    // After an answer the focus stays on the answer just given, which is only renamed. So each
    // answer, labelled by the question, describes the answers in the order of their letters, as
    // a pupil reads them (the tab order is the design's: A, D, B, C), and the answer in focus is
    // told anew with it.
    const QString answers
            = QStringLiteral("Варианты ответа: %1; %2; %3; %4.")
                      .arg(ansA()->text(), ansB()->text(), ansC()->text(), ansD()->text());
    GraphicButton *renewed = renewFocusedAnswer();
    for (GraphicButton *answer : m_answers)
        answer->setAccessibleDescription(answers);
    if (renewed) {
        QAccessibleEvent focus(renewed, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

GraphicButton *TestWindow::renewFocusedAnswer()
{
    // Where the screen reader speaks a new description only of an object new to it, the answer in
    // focus is made one before its new description (the platform's bridge knows), and its focus
    // is told again: it is heard in full, the new question that labels it, the answer, then its
    // description with the new answers. The focus itself stays.
    QWidget *focused = QApplication::focusWidget();
    const auto found = std::find(std::begin(m_answers), std::end(m_answers), focused);
    if (!focused || found == std::end(m_answers))
        return nullptr;
    return ScreenReaderBridge::renewFocusedObject(focused) ? *found : nullptr;
}

void TestWindow::answer(int letter)
{
    using namespace Module;
    // The points go through text and a double-precision sum, as the bank stores them.
    const double sum = toDouble(PointsOf(letter).at(QuestionNo)) + double(Score);
    Score = toInt16(sum);
    NextQuestion();
}

void TestWindow::ansA_Click()
{
    answer(0);
}

void TestWindow::ansB_Click()
{
    answer(1);
}

void TestWindow::ansC_Click()
{
    answer(2);
}

void TestWindow::ansD_Click()
{
    answer(3);
}

void TestWindow::end_Click()
{
    WindowRegistry::close<TestWindow>();
    WindowRegistry::show<MenuWindow>();
}
