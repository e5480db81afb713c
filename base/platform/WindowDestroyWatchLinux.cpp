#include "platform/WindowDestroyWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

// Works around Qt 6.4: its X11 platform keeps the widget of a top-level window that another
// program destroyed as if it were still on screen. Still needed while tst_x11_nested,
// tst_x11_outside and tst_x11_shell (windows destroyed with "xdotool windowclose") fail with the
// watch's handler left uncalled.
// On X11 the server reports a destroyed window to every client that watches its structure,
// which the toolkit does for its top-level windows. The toolkit destroys windows of its own too
// (a widget deleted, a native window made again); by then the widget is gone or has another
// window, so that only a window that still belongs to a widget counts.
class DestroyFilter : public QAbstractNativeEventFilter
{
public:
    void setHandler(WindowDestroyWatch::Handler handler) { m_handler = std::move(handler); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        QWidget *window = QWidget::find(WId(destroyed->window));
        if (m_handler && window && window->isWindow()
            && window->internalWinId() == WId(destroyed->window))
            m_handler(window);
        return false;
    }

private:
    WindowDestroyWatch::Handler m_handler;
};

} // namespace

void WindowDestroyWatch::install(Handler handler)
{
    static DestroyFilter filter;
    filter.setHandler(std::move(handler));
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}
