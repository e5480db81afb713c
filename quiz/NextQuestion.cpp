#include "quiz/NextQuestion.h"

#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "shell/Module.h"
#include "shell/WindowRegistry.h"

namespace Module {

void NextQuestion()
{
    QuestionNo = add(QuestionNo, 1);
    if (QuestionNo == 11) {
        // The result exists before the question window goes, so some window always does.
        WindowRegistry::window<ResultWindow>()->pr()->setText(toText(Score));
        WindowRegistry::close<TestWindow>();
        WindowRegistry::show<ResultWindow>();
        return;
    }
    TestWindow::showQuestion(QuestionNo);
    WindowRegistry::show<TestWindow>();
}

} // namespace Module
