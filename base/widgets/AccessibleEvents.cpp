#include "widgets/AccessibleEvents.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace AccessibleEvents {

namespace {

// A few, added once each by the window layers as their first control is built.
std::vector<Relay> s_relays;
QAccessible::UpdateHandler s_next = nullptr;

// Works around Orca 43: it keeps the states it read of an object it heard of before, and Qt
// 6.4's bridge tells a window that is shown as "showing" but never as "visible". A window built
// ahead while hidden, whose news reached Orca then, stayed off its flat review for good. So
// nothing of a window reaches the bridge before it is on screen, the window itself included,
// but that something heard of is hidden or gone. When the bridge sends "visible" with "showing",
// or Orca reads the states anew at a show, keeping back the names, descriptions and states of
// the controls is enough again: check-orca.py's flat review of a table built ahead tells.
bool isNewsOfUnshownWindow(const QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    if (widget->window()->isVisible())
        return false;
    switch (event->type()) {
    case QAccessible::ObjectHide:
    case QAccessible::ObjectDestroyed:
        return false;
    default:
        return true;
    }
}

void handle(QAccessibleEvent *event)
{
    if (isNewsOfUnshownWindow(event))
        return;
    for (Relay relay : s_relays) {
        if (relay(event))
            return;
    }
    forward(event);
}

} // namespace

void install()
{
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&handle);
    if (before != &handle)
        s_next = before;
}

void add(Relay relay)
{
    if (std::find(s_relays.begin(), s_relays.end(), relay) == s_relays.end())
        s_relays.push_back(relay);
}

void forward(QAccessibleEvent *event)
{
    // The toolkit hands an event to the installed handler or, without one, to its bridge.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(s_next);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace AccessibleEvents
