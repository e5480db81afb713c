#include "platform/ErrorOutput.h"

#include <cstring>
#include <iterator>
#include <windows.h>

namespace {

HANDLE standardHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

HANDLE standardError()
{
    return standardHandle(STD_ERROR_HANDLE);
}

void writeTo(HANDLE handle, const char *utf8, std::size_t size)
{
    if (!handle)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows bytes in its own code page, rarely one with Cyrillic; in UTF-16 it
        // shows every letter. The report's lines are short: one buffer on the stack.
        wchar_t wide[2048];
        const int length
                = MultiByteToWideChar(CP_UTF8, 0, utf8, int(size), wide, int(std::size(wide)));
        if (length > 0) {
            WriteConsoleW(handle, wide, DWORD(length), &written, nullptr);
            return;
        }
    }
    // A pipe or a file: the bytes as they are, UTF-8.
    while (size > 0 && WriteFile(handle, utf8, DWORD(size), &written, nullptr) && written > 0) {
        utf8 += written;
        size -= written;
    }
}

} // namespace

void ErrorOutput::setUp()
{
    // A console is written in UTF-16 and a pipe or a file gets UTF-8, whatever the locale.
}

void ErrorOutput::write(const char *utf8, std::size_t size)
{
    writeTo(standardError(), utf8, size);
}

void ErrorOutput::writeOutput(const char *utf8)
{
    writeTo(standardHandle(STD_OUTPUT_HANDLE), utf8, std::strlen(utf8));
}

bool ErrorOutput::outputPresent()
{
    const HANDLE handle = standardHandle(STD_OUTPUT_HANDLE);
    return handle && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void ErrorOutput::write(const char *utf8)
{
    write(utf8, std::strlen(utf8));
}

bool ErrorOutput::present()
{
    const HANDLE handle = standardError();
    return handle && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
