#pragma once

#include <cstdint>

// The CPU time the process has had so far, to tell the time it worked from the time the system
// gave to other programs: on a slow machine shared with the X server and the window manager, a
// piece of work can last many times the CPU time it took. One source file per system.
class CpuClock
{
public:
    // Nanoseconds of CPU time of all the process's threads; -1 where the system gives no figure
    // fine enough to compare with a millisecond.
    static std::int64_t processNs();
};
