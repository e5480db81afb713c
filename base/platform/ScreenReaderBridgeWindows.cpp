#include "platform/ScreenReaderBridge.h"

// On Windows the toolkit's bridge wakes at a screen reader's first request for the window's
// accessible object, whenever that screen reader started: nothing to prepare.
void ScreenReaderBridge::prepare() { }

// The trick that AT-SPI's screen reader needs to hear a new description of the control in focus
// is not made here: a Windows screen reader reads the description that UI Automation reports
// changed (not tried with a Windows screen reader).
bool ScreenReaderBridge::renewFocusedObject(QObject *)
{
    return false;
}
