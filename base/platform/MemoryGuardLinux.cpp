#include "platform/MemoryGuard.h"

#include "core/ProgramError.h"
#include "platform/ErrorOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// glibc's own entry points, which the wrappers below forward to. posix_memalign and
// aligned_alloc have none of their own: glibc makes both of memalign.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *old, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void *__libc_valloc(std::size_t size);
void *__libc_pvalloc(std::size_t size);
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
    // In the locale's encoding, without allocation.
    ErrorOutput::write(line);
    ::_exit(ProgramError::exitStatus);
}

// The wrapped allocator. A sanitizer brings an allocator of its own, which must stay in place.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

// Every entry point: the allocation, tried again as long as the guard has something to give.
template<class Allocate>
void *guarded(Allocate allocate)
{
    void *block = MemoryGuard::failsNow() ? nullptr : allocate();
    while (!block && MemoryGuard::allocationFailed())
        block = allocate();
    return block;
}

} // namespace

extern "C" void *malloc(std::size_t size)
{
    return guarded([size] { return __libc_malloc(size); });
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    return guarded([count, size] { return __libc_calloc(count, size); });
}

extern "C" void *realloc(void *old, std::size_t size)
{
    // realloc(p, 0) frees and may answer null; that is no failure.
    if (old && size == 0)
        return __libc_realloc(old, size);
    return guarded([old, size] { return __libc_realloc(old, size); });
}

extern "C" void *reallocarray(void *old, std::size_t count, std::size_t size)
{
    std::size_t bytes = 0;
    // A size beyond the address space is the caller's mistake, not memory running out.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(old, bytes);
}

extern "C" void *memalign(std::size_t alignment, std::size_t size)
{
    return guarded([alignment, size] { return __libc_memalign(alignment, size); });
}

extern "C" void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return guarded([alignment, size] { return __libc_memalign(alignment, size); });
}

extern "C" int posix_memalign(void **block, std::size_t alignment, std::size_t size)
{
    // An alignment that is not a power of two, or smaller than a pointer, is refused as glibc
    // refuses it: it is no failure to allocate.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void *) != 0)
        return EINVAL;
    void *made = guarded([alignment, size] { return __libc_memalign(alignment, size); });
    if (!made)
        return ENOMEM;
    *block = made;
    return 0;
}

extern "C" void *valloc(std::size_t size)
{
    return guarded([size] { return __libc_valloc(size); });
}

extern "C" void *pvalloc(std::size_t size)
{
    return guarded([size] { return __libc_pvalloc(size); });
}

#endif
