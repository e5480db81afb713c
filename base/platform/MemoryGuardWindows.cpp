#include "platform/MemoryGuard.h"

#include "core/ProgramError.h"
#include "platform/ErrorOutput.h"

#include <cstdlib>
#include <cstring>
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

// The message box of a report that cannot wait for the toolkit, in UTF-16 made beforehand.
constexpr wchar_t s_caption[] = L"Ошибка выполнения программы";
constexpr wchar_t s_memoryText[]
        = L"Ошибка выполнения: Недостаточно памяти.\nПрограмма будет закрыта.";
constexpr wchar_t s_internalText[]
        = L"Ошибка выполнения: Внутренняя ошибка программы.\nПрограмма будет закрыта.";

// The C library's new-handler: 1 to try the allocation again.
int onAllocationFailed(std::size_t)
{
    return MemoryGuard::allocationFailed() ? 1 : 0;
}

} // namespace

void *MemoryGuard::allocateReserve(std::size_t size)
{
    return std::malloc(size);
}

void MemoryGuard::freeReserve(void *block)
{
    std::free(block);
}

void MemoryGuard::hookAllocator()
{
    crtSetNewHandler(onAllocationFailed);
    crtSetNewMode(1);
}

void MemoryGuard::endAtOnce(const char *line)
{
    // Started from Explorer, the program has no standard error: the report is a message box.
    if (ErrorOutput::present())
        ErrorOutput::write(line);
    else
        MessageBoxW(nullptr, std::strcmp(line, memoryLine()) == 0 ? s_memoryText : s_internalText,
                    s_caption, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    ::_exit(ProgramError::exitStatus);
}
