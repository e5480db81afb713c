#pragma once

#include <cstddef>

// The program's own lines on standard error (the error report, a missing face), written so that
// the system shows their Cyrillic: in the encoding of the locale the program was started in where
// a terminal or a file reads bytes (UTF-8 mostly, KOI8-R on an old setup), in plain ASCII where
// that encoding has no Cyrillic (the C locale); the console's own UTF-16 call on Windows, whose
// consoles and standard C library would otherwise turn every Russian letter into "?". Without
// allocation, also for when memory ran out. One source file per operating system.
class ErrorOutput
{
public:
    // Once at start, after the locale has been set from the environment: the lines follow its
    // encoding from then on. Before, they are written in UTF-8.
    static void setUp();

    // Writes the UTF-8 text as it is, a line end included.
    static void write(const char *utf8, std::size_t size);
    static void write(const char *utf8);

    // Whether standard error goes anywhere at all. A Windows program with windows started from
    // Explorer has none: what it has to say must go into a message box.
    static bool present();

    // The same for standard output: the answers to a question asked on the command line.
    static void writeOutput(const char *utf8);
    static bool outputPresent();
};
