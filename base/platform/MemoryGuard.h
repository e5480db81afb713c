#pragma once

#include <cstddef>

// What happens when memory runs out, anywhere: in the program, in the toolkit or in a library
// below it (fontconfig, for one, does not survive a failed allocation). The allocator's entry
// points are wrapped (on Windows: the C library's new-handler is called on every failed
// allocation instead), so that no caller ever sees an allocation fail: the first failure gives
// back a reserve kept for the purpose and the allocation is tried again; the program then goes on
// to the end of the event and shows the report "Недостаточно памяти" with what the reserve left
// (ErrorReport::reportIfMemoryRanOut). A failure with the reserve spent ends the program at once
// with the report's line on standard error and its status. A std::bad_alloc that is thrown all
// the same is caught nowhere, so that it never unwinds through the toolkit's frames, and ends
// the program in the same way.
class MemoryGuard
{
public:
    // Called once by main() before anything else.
    static void install();

    // Whether memory ran out since the last call; clears the mark.
    static bool takeRanOut();

    // The report's line on standard error (on Windows, without one, in a message box), status,
    // and nothing else: for when nothing else can be done any more. Only async-signal-safe calls.
    [[noreturn]] static void endAtOnce(const char *line);
    static const char *memoryLine();

    // For the test that makes allocations fail: asked before every allocation once the guard is
    // installed; an allocation fails when it answers true. Only the wrapped allocator (Linux)
    // asks it.
    using FailureHook = bool (*)();
    static void setFailureHook(FailureHook hook);

    // Called by the wrapped allocator when an allocation failed; true when it is worth trying
    // again.
    static bool allocationFailed();
    static bool failsNow();

private:
    // One source file per operating system: the allocator underneath the guard, and what makes
    // a failed allocation call allocationFailed().
    static void *allocateReserve(std::size_t size);
    static void freeReserve(void *block);
    static void hookAllocator();
};
