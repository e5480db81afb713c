#pragma once

#include <cstddef>

// The program's own lines on standard error (the error report, a missing face), written so that
// the system shows their Cyrillic: UTF-8 where a terminal or a file reads bytes, the console's
// own UTF-16 call on Windows, whose consoles and standard C library would otherwise turn every
// Russian letter into "?". On Windows without allocation, also for when memory ran out. One
// source file per operating system.
class ErrorOutput
{
public:
    // Writes the UTF-8 text as it is, a line end included.
    static void write(const char *utf8, std::size_t size);
    static void write(const char *utf8);

    // Whether standard error goes anywhere at all. A Windows program with windows started from
    // Explorer has none: what it has to say must go into a message box.
    static bool present();
};
