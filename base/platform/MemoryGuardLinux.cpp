#include "platform/MemoryGuard.h"

#include "core/ProgramError.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>

// glibc's own entry points, which the wrappers below forward to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *old, std::size_t size);
void __libc_free(void *block);
}

namespace {

// The report's line, prepared beforehand, since memory may be gone when it is written.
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
        s_reserve = __libc_malloc(s_reserveSize);
    std::set_new_handler(onNewFailed);
    std::set_terminate(onUncaught);
    s_installed = true;
}

bool MemoryGuard::takeRanOut()
{
    return s_ranOut.exchange(false);
}

void MemoryGuard::endAtOnce(const char *line)
{
    ssize_t written = ::write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    ::_exit(ProgramError::exitStatus);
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
    __libc_free(reserve);
    s_ranOut = true;
    return true;
}

bool MemoryGuard::failsNow()
{
    const FailureHook hook = s_hook.load(std::memory_order_relaxed);
    return hook && s_installed.load(std::memory_order_relaxed) && hook();
}

// The wrapped allocator. A sanitizer brings an allocator of its own, which must stay in place.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

extern "C" void *malloc(std::size_t size)
{
    void *block = MemoryGuard::failsNow() ? nullptr : __libc_malloc(size);
    while (!block && MemoryGuard::allocationFailed())
        block = __libc_malloc(size);
    return block;
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    void *block = MemoryGuard::failsNow() ? nullptr : __libc_calloc(count, size);
    while (!block && MemoryGuard::allocationFailed())
        block = __libc_calloc(count, size);
    return block;
}

extern "C" void *realloc(void *old, std::size_t size)
{
    // realloc(p, 0) frees and may answer null; that is no failure.
    if (old && size == 0)
        return __libc_realloc(old, size);
    void *block = MemoryGuard::failsNow() ? nullptr : __libc_realloc(old, size);
    while (!block && MemoryGuard::allocationFailed())
        block = __libc_realloc(old, size);
    return block;
}

#endif
