#include "platform/MemoryGuard.h"

#include "core/ProgramError.h"

#include <cstring>
#include <unistd.h>

// glibc's own entry points, which the wrappers below forward to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *old, std::size_t size);
void __libc_free(void *block);
}

void *MemoryGuard::allocateReserve(std::size_t size)
{
    return __libc_malloc(size);
}

void MemoryGuard::freeReserve(void *block)
{
    __libc_free(block);
}

void MemoryGuard::hookAllocator()
{
    // The wrappers below are the hook.
}

void MemoryGuard::endAtOnce(const char *line)
{
    ssize_t written = ::write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    ::_exit(ProgramError::exitStatus);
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
