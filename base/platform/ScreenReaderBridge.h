#pragma once

// The toolkit's bridge to screen readers. Where it must be told to stay ready for a screen
// reader that starts after the program, that depends on the operating system: one source file
// per system.
class ScreenReaderBridge
{
public:
    // Before the application object is made.
    static void prepare();
};
