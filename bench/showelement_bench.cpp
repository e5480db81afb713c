// Module::ShowElement() in a loop, for an instruction count under callgrind:
//
//   valgrind --tool=callgrind --collect-atstart=no showelement_bench [N]
//
// After a warm-up that builds the table and the card, each phase collects exactly N calls and
// dumps its own profile, named after the phase:
//   showelement      ShowElement with the card open (fill, six field writes, bring forward)
//   fillcatalogue    FillCatalogue alone
//   showelement+paint ShowElement and then a full repaint of the card, done at once
//   cardopen         ShowElement with the card closed: the card is built, filled and shown
// Outside valgrind the program just runs the phases.

#include "reference/Catalogue.h"
#include "reference/ElementWindow.h"
#include "reference/ShowElement.h"
#include "reference/TablicaWindow.h"
#include "shell/ChemApplication.h"
#include "shell/Module.h"
#include "shell/WindowRegistry.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <valgrind/callgrind.h>

namespace {

void runEvents()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint16 cellFor(int i)
{
    return qint16(1 + (i * 37) % 105);
}

} // namespace

int main(int argc, char *argv[])
{
    ChemApplication app(argc, argv);
    WindowRegistry::setExitHandler([](int) {});
    const int calls = argc > 1 ? std::atoi(argv[1]) : 100;

    WindowRegistry::show<TablicaWindow>();
    for (int i = 0; i < 20; ++i) {
        Module::ElementNo = cellFor(i);
        Module::ShowElement();
        runEvents();
    }

    // The same cells in every phase; the events that the calls leave are handled outside the
    // collection, except for the repaint where it is the point.
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i) {
        Module::ElementNo = cellFor(i);
        CALLGRIND_TOGGLE_COLLECT;
        Module::ShowElement();
        CALLGRIND_TOGGLE_COLLECT;
        QCoreApplication::processEvents();
    }
    CALLGRIND_DUMP_STATS_AT("showelement");
    runEvents();

    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        Module::FillCatalogue();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT("fillcatalogue");

    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i) {
        Module::ElementNo = cellFor(i);
        CALLGRIND_TOGGLE_COLLECT;
        Module::ShowElement();
        WindowRegistry::find<ElementWindow>()->repaint();
        CALLGRIND_TOGGLE_COLLECT;
        QCoreApplication::processEvents();
    }
    CALLGRIND_DUMP_STATS_AT("showelement+paint");
    runEvents();

    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i) {
        WindowRegistry::close<ElementWindow>();
        runEvents();
        Module::ElementNo = cellFor(i);
        CALLGRIND_TOGGLE_COLLECT;
        Module::ShowElement();
        CALLGRIND_TOGGLE_COLLECT;
        runEvents();
    }
    CALLGRIND_DUMP_STATS_AT("cardopen");

    WindowRegistry::reset();
    std::printf("%d calls a phase\n", calls);
    return 0;
}
