#pragma once

// The toolkit's bridge to screen readers. Where it must be told to stay ready for a screen
// reader that starts after the program, and kept from waiting for an accessibility bus that does
// not answer, that depends on the operating system: one source file per system.
class ScreenReaderBridge
{
public:
    // Before the application object is made. Takes at most probeBoundMs.
    static void prepare();

    // How long the start waits at most for the accessibility bus to answer.
    static constexpr int probeBoundMs = 500;
};
