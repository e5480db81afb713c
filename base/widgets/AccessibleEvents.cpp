#include "widgets/AccessibleEvents.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <array>

namespace AccessibleEvents {

namespace {

std::array<Relay, 4> s_relays{};
QAccessible::UpdateHandler s_next = nullptr;

bool isNewsOfUnshownWindow(const QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    if (widget->isWindow() || widget->window()->isVisible())
        return false;
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ObjectShow:
    case QAccessible::StateChanged:
        return true;
    default:
        return false;
    }
}

void handle(QAccessibleEvent *event)
{
    if (isNewsOfUnshownWindow(event))
        return;
    for (Relay relay : s_relays) {
        if (!relay)
            break;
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
    const auto end = std::find(s_relays.begin(), s_relays.end(), nullptr);
    if (std::find(s_relays.begin(), end, relay) != end)
        return;
    Q_ASSERT(end != s_relays.end());
    if (end != s_relays.end())
        *end = relay;
}

void forward(QAccessibleEvent *event)
{
    // The toolkit hands an event to the installed handler or, without one, to its bridge.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(s_next);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace AccessibleEvents
