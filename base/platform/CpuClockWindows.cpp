#include "platform/CpuClock.h"

std::int64_t CpuClock::processNs()
{
    // GetProcessTimes counts in scheduler ticks of about 15.6 ms, too coarse for the slices of
    // the work ahead, which then run without a check for time taken by other programs.
    return -1;
}
