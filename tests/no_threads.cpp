// Preloaded into the program to stand for a machine where no thread can be had: a user at the
// limit of processes ("ulimit -u"), or with no address space left for a thread's stack.
#include <cerrno>
#include <pthread.h>

extern "C" int pthread_create(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)
{
    return EAGAIN;
}
