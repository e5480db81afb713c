#include "platform/WindowDestroyWatch.h"

// Windows lets only the thread that made a window destroy it: another program's DestroyWindow
// on one of ours fails, and what ends a window from outside (a close from the task bar, the task
// manager) asks it to close, which the registry already follows. Nothing to watch.
void WindowDestroyWatch::install(Handler) { }
