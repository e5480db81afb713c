#pragma once

// What the program sets up in its own process before the toolkit starts, and with it the threads
// that read the environment and the locale, so that what the machine around it does neither
// kills it, nor holds it, nor makes it write anything:
// - a diagnostic written into a pipe that nobody reads any more fails quietly instead of killing
//   the program, and nothing the program meets leaves a core file behind;
// - the lines on standard error follow the locale (ErrorOutput), and the window titles are right
//   in every locale;
// - the toolkit's start creates no folder, and the fonts are read without a cache being written;
// - a thread that the toolkit cannot create ends the program with one line and the status of a
//   start that could not be made, where the toolkit would wait for the thread without end;
// - a display that is lost while the program runs ends it with the program's own line and the
//   same status, where the toolkit would say it in English.
// How much of this a system needs, and how it is done, depends on the operating system: one
// source file per system.
class ProcessSetup
{
public:
    // First thing in main(), before the memory guard is installed.
    static void beforeToolkit();
};
