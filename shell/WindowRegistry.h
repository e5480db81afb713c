#pragma once

#include "shell/Preparation.h"
#include "shell/WindowId.h"

#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class ProgramWindow;

// One slot per window. A window exists at most once: it is built from its design on first use,
// shown modeless and without an owner, and destroyed with everything written into it when it is
// closed, by the program or from its frame. The program ends when, after an event handler has
// returned, no slot holds a window, hidden ones counting (see ChemApplication::notify).
//
// A closed window leaves its slot and the screen at once, but is destroyed only once the event
// during which it was closed has been handled in full. Until then code of its own may still be
// on the stack: a drag started in one of its text boxes, or a scroll bar's context menu, runs an
// event loop of its own inside the event that started it, and the close can arrive from that
// loop. Such loops of a closed window are ended, so that the outermost event can return.
//
// Each window class W names its slot as the static member W::id.
class WindowRegistry
{
public:
    // Create on first use: the window in W's slot, built hidden from its design if the slot is
    // empty. Every read or write of a control goes through here. A window built ahead from its
    // design and untouched since (Preparation) is that new window.
    template<class W>
    static W *window()
    {
        if (ProgramWindow *existing = instance(W::id))
            return static_cast<W *>(existing);
        W *created = static_cast<W *>(Preparation::take(W::id));
        if (!created)
            created = new W;
        put(W::id, created);
        return created;
    }

    // Show: a hidden window becomes visible, in front and active; a visible one is only brought
    // in front and activated.
    template<class W>
    static W *show()
    {
        W *w = window<W>();
        bringUp(w);
        return w;
    }

    // Close: destroys the window in W's slot; with the slot empty nothing happens.
    template<class W>
    static void close()
    {
        close(W::id);
    }

    // The window in W's slot, or nullptr; creates nothing.
    template<class W>
    static W *find()
    {
        return static_cast<W *>(instance(W::id));
    }

    static ProgramWindow *instance(WindowId id);
    static void close(WindowId id);
    static bool isEmpty();

    // Called by the application around each event that it delivers on the GUI thread. When the
    // outermost one is over, the windows closed meanwhile are destroyed and the program ends if
    // no window is left.
    static void eventStarted();
    static void eventFinished();
    // How deeply event deliveries nest now; 0 outside any event.
    static int eventDepth() { return s_eventDepth; }

    // Ends the program when no window is left. Nothing is checked before the first window was
    // created.
    static void checkEnd();

    // Destroys every window and ends the program with the given status, once.
    static void endProgram(int status);
    static bool hasEnded() { return s_ended; }
    static int endStatus() { return s_endStatus; }
    // Hides every window without destroying it (the error report uses it).
    static void hideAll();

    // What ending the program does. The program quits its event loop; tests record the call.
    using ExitHandler = std::function<void(int status)>;
    static void setExitHandler(ExitHandler handler);

    // For tests: destroys every window at once and forgets that the program had ended.
    static void reset();

    // Called by a window whose close from the frame was accepted.
    static void forget(ProgramWindow *window);

private:
    static void put(WindowId id, ProgramWindow *window);
    static void bringUp(ProgramWindow *window);
    // Takes a window whose slot has been emptied off the screen and destroys it when it is safe.
    static void retire(ProgramWindow *window);
    static void destroyRetired();

    static std::array<QPointer<ProgramWindow>, windowCount> s_slots;
    static std::vector<QPointer<ProgramWindow>> s_retired;
    static int s_eventDepth;
    static bool s_started;
    static bool s_ended;
    static int s_endStatus;
};
