#include "platform/ErrorOutput.h"

#include <cstdio>
#include <cstring>

void ErrorOutput::write(const char *utf8, std::size_t size)
{
    // A terminal takes UTF-8 as it is.
    std::fprintf(stderr, "%.*s", int(size), utf8);
    std::fflush(stderr);
}

void ErrorOutput::write(const char *utf8)
{
    write(utf8, std::strlen(utf8));
}

bool ErrorOutput::present()
{
    return true;
}
