#pragma once

#include "shell/WindowId.h"

#include <functional>

class ProgramWindow;

// Work done ahead while the pupil reads a window: the window that a click on it opens next is
// built hidden, a few controls at a time, and its controls are drawn once off screen, so that
// the font engines, the sizes the texts fit in and the glyphs are ready when it is shown. Each
// slice of the work is one turn of the event loop and takes about a millisecond (on a core short
// of CPU, a third of one, with the core left free between slices), so a click or a repaint that
// comes meanwhile waits for one slice at most.
//
// A window built ahead is not in the window registry: the program ends without it, nothing can
// reach it, and it has no native window. When the window that asked for it is gone the work
// pauses, and the window built ahead is kept unseen for that window's return (start back from
// Help or the quiz); another window that asks for other work drops it. The registry
// takes it when a window of its slot is next created on first use, after finishing its build if
// it is not complete yet: the same fresh instance from the design that the registry would have
// built then.
class Preparation
{
public:
    // The next window's build, in steps: the first call makes the window (into window), each
    // further call adds a piece; false once the window is complete.
    using Step = std::function<bool(ProgramWindow *&window)>;
    using Plan = Step (*)();

    // W built in steps when it offers them (a constructor taking InSteps and buildStep()), else
    // in one.
    struct InSteps
    {
    };
    template<class W>
    static Step plan()
    {
        if constexpr (requires(W * w) { w->buildStep(); }) {
            return [](ProgramWindow *&window) {
                if (!window) {
                    window = new W(InSteps{});
                    return true;
                }
                return static_cast<W *>(window)->buildStep();
            };
        } else {
            return [](ProgramWindow *&window) {
                window = new W;
                return false;
            };
        }
    }

    // Called once the window that asks for it has been painted for the first time: builds the
    // window of the given slot ahead, unless the registry holds one or one is being built.
    static void afterPaint(ProgramWindow *asking, WindowId next, Plan plan);

    // The window built ahead for that slot, complete and given up by the preparation; nullptr
    // when there is none.
    static ProgramWindow *take(WindowId id);

    // After each event: the work for a window that is gone pauses; what was built ahead for a
    // slot that now has a window is dropped.
    static void settle();
    // Drops everything at once (the end of the program).
    static void drop();

    // Turns the work ahead off for the rest of the run: the benchmarks' yardstick of the program
    // without it.
    static void disable();

    // Whether work is queued, for the tests and the benchmarks.
    static bool busy();
    // The window being built ahead, for the tests; nullptr when there is none.
    static const ProgramWindow *pending();
};
