#pragma once

class QObject;

// The toolkit's bridge to screen readers. Where it must be told to stay ready for a screen
// reader that starts after the program, kept from waiting for an accessibility bus that does
// not answer, and what a screen reader needs to hear a change of the control in focus, depends
// on the operating system and its bridge: one source file per system.
class ScreenReaderBridge
{
public:
    // Before the application object is made. Takes at most probeBoundMs.
    static void prepare();

    // Before the control in focus gets a new description that the screen reader must speak:
    // where the system's screen reader speaks the change only of an object new to it, the
    // control becomes a new object to assistive technology (its focus stays) and true is
    // returned, and the caller then tells its focus again. False where nothing is needed or no
    // assistive technology listens.
    static bool renewFocusedObject(QObject *control);

    // How long the start waits at most for the accessibility bus to answer.
    static constexpr int probeBoundMs = 500;
};
