#pragma once

// The start of the toolkit where there is no usable display. From begin() to end(), a toolkit
// that cannot start for want of a display ends the program with one line that says what is
// missing and what to set, and status 1, instead of the toolkit's abort (and its core dump). A
// platform asked for whose plugin is not installed counts as no display; a plugin that is
// installed but cannot be loaded gets a line of its own, with the same status. What counts as a
// display, and what the line says, depend on the operating system: one source file per system.
class NoDisplayGuard
{
public:
    static void begin();
    static void end();

    static constexpr int status = 1;
};
