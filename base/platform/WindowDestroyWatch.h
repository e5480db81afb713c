#pragma once

#include <functional>

class QWidget;

// A top-level window can be destroyed by another program without any close request: a window
// manager that crashes or treats its windows roughly, or a tool such as "xdotool windowclose".
// The toolkit then keeps the widget as if it were still on screen. The watch tells about each
// such window, so that the program can treat it as closed. How a window can be destroyed from
// outside depends on the windowing system: one source file per system.
class WindowDestroyWatch
{
public:
    using Handler = std::function<void(QWidget *window)>;

    // Once the application object exists.
    static void install(Handler handler);
};
