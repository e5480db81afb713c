#include "shell/WindowRegistry.h"

#include "shell/ProgramWindow.h"

#include <QApplication>
#include <QDrag>
#include <QToolTip>

std::array<QPointer<ProgramWindow>, windowCount> WindowRegistry::s_slots;
std::vector<QPointer<ProgramWindow>> WindowRegistry::s_retired;
int WindowRegistry::s_eventDepth = 0;
bool WindowRegistry::s_started = false;
bool WindowRegistry::s_ended = false;
int WindowRegistry::s_endStatus = 0;

namespace {

WindowRegistry::ExitHandler &exitHandler()
{
    static WindowRegistry::ExitHandler handler = [](int status) {
        QCoreApplication::exit(status);
    };
    return handler;
}

bool belongsTo(const QObject *object, const QWidget *window)
{
    for (; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

// Ends what the window runs in event loops of its own, so that the event during which they were
// started can return: the drag of a text out of one of its boxes and the popup menus it opened
// (a scroll bar's menu is such a loop). Its tooltip goes as well.
// Works around Qt 6.4: a window closed during a drag of its text (Alt+F4, a close from the
// window manager, its X window destroyed) leaves the X11 drag waiting for a release that no
// window receives. Still needed while tst_x11_nested's closes during a drag fail ("the loop went
// on") with the QDrag::cancel() below left out.
void endLoopsOf(ProgramWindow *window)
{
    if (window->dragUnderWay())
        QDrag::cancel();
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!belongsTo(popup, window))
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break; // it would not close
    }
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

} // namespace

ProgramWindow *WindowRegistry::instance(WindowId id)
{
    return s_slots[std::size_t(id)].data();
}

void WindowRegistry::put(WindowId id, ProgramWindow *window)
{
    s_slots[std::size_t(id)] = window;
    s_started = true;
}

void WindowRegistry::bringUp(ProgramWindow *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    // A bare X server does not activate a window on show() alone. The offscreen platform has no
    // stacking order and warns at every raise.
    static const bool stacks = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (stacks)
        window->raise();
    window->activateWindow();
}

void WindowRegistry::close(WindowId id)
{
    QPointer<ProgramWindow> &slot = s_slots[std::size_t(id)];
    ProgramWindow *window = slot.data();
    if (!window)
        return;
    // The slot is emptied at once: a show later in the same handler builds a fresh instance
    // rather than bringing back this one, which goes once the handler has returned.
    slot.clear();
    retire(window);
}

void WindowRegistry::forget(ProgramWindow *window)
{
    bool held = false;
    for (QPointer<ProgramWindow> &slot : s_slots) {
        if (slot.data() == window) {
            slot.clear();
            held = true;
        }
    }
    if (held)
        retire(window);
}

void WindowRegistry::retire(ProgramWindow *window)
{
    endLoopsOf(window);
    window->hide();
    // A deferred delete posted inside an event loop that a handler runs (a drag, a menu) is
    // carried out by that loop, with the handler that started it still on the stack. So the
    // window waits here until the outermost event is over.
    if (s_eventDepth > 0)
        s_retired.emplace_back(window);
    else
        window->deleteLater();
}

void WindowRegistry::destroyRetired()
{
    std::vector<QPointer<ProgramWindow>> retired;
    retired.swap(s_retired);
    for (const QPointer<ProgramWindow> &window : retired) {
        if (window)
            window->deleteLater();
    }
}

void WindowRegistry::eventStarted()
{
    ++s_eventDepth;
}

void WindowRegistry::eventFinished()
{
    if (--s_eventDepth > 0)
        return;
    destroyRetired();
    checkEnd();
    Preparation::settle();
}

bool WindowRegistry::isEmpty()
{
    for (const QPointer<ProgramWindow> &slot : s_slots) {
        if (!slot.isNull())
            return false;
    }
    return true;
}

void WindowRegistry::checkEnd()
{
    if (s_started && !s_ended && isEmpty())
        endProgram(0);
}

void WindowRegistry::hideAll()
{
    for (const QPointer<ProgramWindow> &slot : s_slots) {
        if (slot)
            slot->hide();
    }
}

void WindowRegistry::endProgram(int status)
{
    if (s_ended)
        return;
    s_ended = true;
    s_endStatus = status;
    Preparation::drop();
    for (int i = 0; i < windowCount; ++i)
        close(WindowId(i));
    exitHandler()(status);
}

void WindowRegistry::setExitHandler(ExitHandler handler)
{
    exitHandler() = std::move(handler);
}

void WindowRegistry::reset()
{
    Preparation::drop();
    for (QPointer<ProgramWindow> &slot : s_slots) {
        delete slot.data();
        slot.clear();
    }
    for (const QPointer<ProgramWindow> &window : s_retired)
        delete window.data();
    s_retired.clear();
    s_started = false;
    s_ended = false;
    s_endStatus = 0;
}
