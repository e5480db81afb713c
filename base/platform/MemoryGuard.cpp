#include "platform/MemoryGuard.h"

#include <atomic>
#include <exception>
#include <new>

namespace {

// The report's lines, prepared beforehand, since memory may be gone when they are written.
constexpr char s_memoryLine[]
        = "chemref: Ошибка выполнения: Недостаточно памяти. Программа будет закрыта.\n";
constexpr char s_internalLine[]
        = "chemref: Ошибка выполнения: Внутренняя ошибка программы. Программа будет закрыта.\n";

// Enough for the report's message box and for the windows to be taken down.
constexpr std::size_t s_reserveSize = std::size_t(4) << 20;

std::atomic<void *> s_reserve{nullptr};
std::atomic<bool> s_installed{false};
std::atomic<bool> s_ranOut{false};
std::atomic<MemoryGuard::FailureHook> s_hook{nullptr};

void onNewFailed()
{
    if (!MemoryGuard::allocationFailed())
        MemoryGuard::endAtOnce(s_memoryLine);
}

// Reached with the stack intact when an exception is caught nowhere: the throw then does not
// unwind, so no frame of the toolkit is left half done.
void onUncaught()
{
    const char *line = s_internalLine;
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc &) {
            line = s_memoryLine;
        } catch (...) { }
    }
    MemoryGuard::endAtOnce(line);
}

} // namespace

void MemoryGuard::install()
{
    if (!s_reserve.load())
        s_reserve = allocateReserve(s_reserveSize);
    hookAllocator();
    std::set_new_handler(onNewFailed);
    std::set_terminate(onUncaught);
    s_installed = true;
}

bool MemoryGuard::takeRanOut()
{
    return s_ranOut.exchange(false);
}

const char *MemoryGuard::memoryLine()
{
    return s_memoryLine;
}

void MemoryGuard::setFailureHook(FailureHook hook)
{
    s_hook = hook;
}

bool MemoryGuard::allocationFailed()
{
    if (!s_installed.load())
        return false;
    void *reserve = s_reserve.exchange(nullptr);
    if (!reserve)
        endAtOnce(s_memoryLine);
    freeReserve(reserve);
    s_ranOut = true;
    return true;
}

bool MemoryGuard::failsNow()
{
    const FailureHook hook = s_hook.load(std::memory_order_relaxed);
    return hook && s_installed.load(std::memory_order_relaxed) && hook();
}
