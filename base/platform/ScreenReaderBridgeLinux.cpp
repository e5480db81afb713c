#include "platform/ScreenReaderBridge.h"

#include <QAccessible>
#include <QByteArray>

void ScreenReaderBridge::prepare()
{
    // Works around Qt 6.4: it reads the accessibility bus's status (org.a11y.Status: IsEnabled,
    // which Orca sets as it starts, or ScreenReaderEnabled) only at start and when the bus
    // appears, and has no public way to switch its bridge on later: a screen reader started
    // after the program would never hear it. So the bridge joins the accessibility bus whenever
    // there is one, as GTK programs do. It sends only the events that a running screen reader
    // has asked for, so without one nothing goes out; a setting of the user's own is kept.
    // Still needed while check-orca.py, which starts Orca after the program, hears nothing
    // with this line left out.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
}

bool ScreenReaderBridge::renewFocusedObject(QObject *control)
{
    // Works around Orca 43: it speaks neither a new name nor a new description of the control in
    // focus as Qt 6.4's AT-SPI bridge sends them (the event carries the object, not the text),
    // and it ignores a focus event for the object it has in focus already. A control that is a
    // new object to it, told in focus again, it presents in full: the control and then its
    // description. Still needed while check-orca.py fails with this function returning false:
    // no new question is heard after an answer.
    if (!control || !QAccessible::isActive())
        return false;
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    return true;
}
