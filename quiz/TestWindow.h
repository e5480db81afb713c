#pragma once

#include "shell/ProgramWindow.h"

// The question window: the topic, the question and its four answers, and the way back to the
// menu. Each answer adds its points to the score and moves on to the next question.
class TestWindow : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::Test;

    TestWindow();

    GraphicButton *tema() const { return m_tema; }
    GraphicButton *vopros() const { return m_vopros; }
    GraphicButton *ansA() const { return m_answers[0]; }
    GraphicButton *ansB() const { return m_answers[1]; }
    GraphicButton *ansC() const { return m_answers[2]; }
    GraphicButton *ansD() const { return m_answers[3]; }

    // Writes question n of the bank into the window (created hidden on first use): the
    // question, then the answers A to D.
    static void showQuestion(int n);

    void ansA_Click();
    void ansB_Click();
    void ansC_Click();
    void ansD_Click();
    void end_Click(); // "Выход": the run is abandoned

private:
    static void answer(int letter);
    // The question and its answers, for screen readers.
    void describeQuestion();
    // The answer in focus made a new object to assistive technology, or nullptr.
    GraphicButton *renewFocusedAnswer();

    GraphicButton *m_tema;
    GraphicButton *m_vopros;
    GraphicButton *m_answers[4];
};
