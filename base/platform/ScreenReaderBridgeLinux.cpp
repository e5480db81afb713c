#include "platform/ScreenReaderBridge.h"

#include <QByteArray>

void ScreenReaderBridge::prepare()
{
    // Qt 6.4 reads the accessibility bus's status (org.a11y.Status: IsEnabled, which Orca sets
    // as it starts, or ScreenReaderEnabled) only at start and when the bus appears, and has no
    // public way to switch its bridge on later: a screen reader started after the program would
    // never hear it. So the bridge joins the accessibility bus whenever there is one, as GTK
    // programs do. It sends only the events that a running screen reader has asked for, so
    // without one nothing goes out; a setting of the user's own is kept.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
}
