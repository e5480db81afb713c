#include "platform/ScreenReaderBridge.h"

// On Windows the toolkit's bridge wakes at a screen reader's first request for the window's
// accessible object, whenever that screen reader started: nothing to prepare.
void ScreenReaderBridge::prepare() { }
