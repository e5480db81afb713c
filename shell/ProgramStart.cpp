#include "shell/ProgramStart.h"

#include "platform/MemoryGuard.h"
#include "platform/NoDisplayGuard.h"
#include "platform/ProcessSetup.h"
#include "platform/ScreenReaderBridge.h"
#include "shell/ChemApplication.h"
#include "shell/CommandLine.h"
#include "shell/ErrorReport.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

int ProgramStart::run(int &argc, char **argv, const std::function<void()> &beforeLoop)
{
    if (const char *answer = CommandLine::answer(argc, argv)) {
        CommandLine::show(argc, argv, answer);
        return 0;
    }
    ProcessSetup::beforeToolkit();
    MemoryGuard::install();
    ScreenReaderBridge::prepare();
    NoDisplayGuard::begin();
    ChemApplication app(argc, argv);
    NoDisplayGuard::end();
    // The report may already have ended the program while the toolkit was being set up, when no
    // event loop was there to leave.
    if (WindowRegistry::hasEnded())
        return WindowRegistry::endStatus();
    WindowRegistry::show<StartWindow>();
    if (beforeLoop)
        beforeLoop();
    const int status = app.exec();
    // Memory that ran out after the last event, as the program was ending.
    if (MemoryGuard::takeRanOut())
        MemoryGuard::endAtOnce(MemoryGuard::memoryLine());
    return status;
}
