#include "platform/ErrorOutput.h"

#include <cstring>
#include <unistd.h>

void ErrorOutput::write(const char *utf8, std::size_t size)
{
    // A terminal takes UTF-8 as it is.
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, utf8, size);
        if (written <= 0)
            return;
        utf8 += written;
        size -= std::size_t(written);
    }
}

void ErrorOutput::write(const char *utf8)
{
    write(utf8, std::strlen(utf8));
}

bool ErrorOutput::present()
{
    return true;
}
