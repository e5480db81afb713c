#include "platform/CpuClock.h"

#include <ctime>

std::int64_t CpuClock::processNs()
{
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return -1;
    return std::int64_t(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}
