#include "platform/MemoryGuard.h"

#include "core/ProgramError.h"
#include "platform/ErrorOutput.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <windows.h>

// Windows' C library (msvcrt.dll) cannot be wrapped as glibc's can: the program, the toolkit
// and the C++ runtime, all linked into the exe, call its malloc, calloc and realloc, and with
// new mode 1 each of them calls the C library's new-handler when an allocation fails, then tries
// again while the handler answers 1. The handler gives back the reserve once, as on Linux, and
// ends the program at once when the reserve is spent. Windows' own DLLs (user32, gdi32,
// DirectWrite and the rest) allocate from the process heap without that library: a failure
// there reaches no handler; the call that needed the memory fails, the toolkit gets an error
// back (a window or a font that could not be made), and the program goes on with it or, if
// the toolkit does not look, dies with Windows' own crash report instead of ours.

// msvcrt.dll has the two under their C++ names only, in Microsoft's mangling, which GCC's
// declarations in <new.h> do not produce.
using CrtNewHandler = int (*)(std::size_t);
CrtNewHandler
crtSetNewHandler(CrtNewHandler handler) __asm__("\"?_set_new_handler@@YAP6AH_K@ZP6AH0@Z@Z\"");
int crtSetNewMode(int mode) __asm__("\"?_set_new_mode@@YAHH@Z\"");

namespace {

constexpr char s_memoryLine[]
        = "chemref: Ошибка выполнения: Недостаточно памяти. Программа будет закрыта.\n";
constexpr char s_internalLine[]
        = "chemref: Ошибка выполнения: Внутренняя ошибка программы. Программа будет закрыта.\n";
// The message box of a report that cannot wait for the toolkit, in UTF-16 made beforehand.
constexpr wchar_t s_caption[] = L"Ошибка выполнения программы";
constexpr wchar_t s_memoryText[]
        = L"Ошибка выполнения: Недостаточно памяти.\nПрограмма будет закрыта.";
constexpr wchar_t s_internalText[]
        = L"Ошибка выполнения: Внутренняя ошибка программы.\nПрограмма будет закрыта.";

constexpr std::size_t s_reserveSize = std::size_t(4) << 20;

std::atomic<void *> s_reserve{nullptr};
std::atomic<bool> s_installed{false};
std::atomic<bool> s_ranOut{false};
std::atomic<MemoryGuard::FailureHook> s_hook{nullptr};

// The C library's new-handler: 1 to try the allocation again.
int onAllocationFailed(std::size_t)
{
    return MemoryGuard::allocationFailed() ? 1 : 0;
}

void onNewFailed()
{
    if (!MemoryGuard::allocationFailed())
        MemoryGuard::endAtOnce(s_memoryLine);
}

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
        s_reserve = std::malloc(s_reserveSize);
    crtSetNewHandler(onAllocationFailed);
    crtSetNewMode(1);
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
    // Started from Explorer, the program has no standard error: the report is a message box.
    if (ErrorOutput::present())
        ErrorOutput::write(line);
    else
        MessageBoxW(nullptr, std::strcmp(line, s_memoryLine) == 0 ? s_memoryText : s_internalText,
                    s_caption, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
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
    std::free(reserve);
    s_ranOut = true;
    return true;
}

bool MemoryGuard::failsNow()
{
    const FailureHook hook = s_hook.load(std::memory_order_relaxed);
    return hook && s_installed.load(std::memory_order_relaxed) && hook();
}
