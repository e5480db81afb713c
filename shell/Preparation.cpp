#include "shell/Preparation.h"

#include "shell/ProgramWindow.h"
#include "shell/WindowRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Work goes on within a slice until this much time has passed; a slice is then this plus the
// piece under way. The longest pieces are those that make font engines: the table's title, whose
// fit tries a few sizes, and drawing an exit button, which fits its caption; about 4 M
// instructions each, one or two milliseconds.
constexpr qint64 sliceBudgetNs = 1'000'000;

// The one window being built ahead.
struct Entry
{
    QPointer<ProgramWindow> asking; // the window on screen that asked for it
    WindowId id = WindowId::Start; // the slot it is for
    Preparation::Step step;
    ProgramWindow *window = nullptr; // owned here until the registry takes it
    bool built = false;
    QList<QPointer<QWidget>> toDraw; // its controls, once it is built
    qsizetype placed = 0; // of them, how many have had their pending geometry events
    qsizetype drawn = 0;
    bool active = false;
    // Taken by the registry before all its controls were drawn: the drawing goes on while the
    // window manager maps the window, until its first paint.
    bool taken = false;
};

Entry s_entry;

QTimer *timer();

void built()
{
    s_entry.built = true;
    for (QWidget *control : s_entry.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        s_entry.toDraw.append(control);
}

void finishBuild()
{
    while (!s_entry.built) {
        if (!s_entry.step(s_entry.window))
            built();
    }
}

// Delivers the move and resize events that a hidden widget and its children keep until they are
// shown, while they are seen hidden. QWidget::render sends them itself, but first marks each
// hidden widget visible for the time: a scroll area that then lays out its scroll bars shows
// their container, and a child shown inside a "visible" parent that has no native window makes
// the native windows of the whole window, backing store included, with nothing on screen (the
// card's text box did that). Sent here first, they find nothing visible and create nothing.
void sendPendingGeometry(QWidget *widget, bool withChildren = true)
{
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent move(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &move);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
    }
    if (!withChildren)
        return;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            sendPendingGeometry(static_cast<QWidget *>(child));
    }
}

// Draws a control once off screen, as its window's first paint will: its font engines, fitted
// caption and glyphs, and the shared frames of the table's cells, are then in the caches.
void drawOffScreen(QWidget *control)
{
    if (!control || control->size().isEmpty())
        return;
    const qreal ratio = control->devicePixelRatioF();
    QImage scratch(control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    control->render(&scratch, QPoint(), QRegion(), QWidget::DrawChildren);
}

// One piece of work; false when nothing is left.
bool workOnce()
{
    if (!s_entry.built) {
        if (!s_entry.step(s_entry.window))
            built();
        return true;
    }
    // Drawing any control lays out the whole window, so every control has its geometry first.
    if (s_entry.placed < s_entry.toDraw.size()) {
        if (QWidget *control = s_entry.toDraw[s_entry.placed++])
            sendPendingGeometry(control);
        if (s_entry.placed == s_entry.toDraw.size())
            sendPendingGeometry(s_entry.window, false);
        return true;
    }
    if (s_entry.drawn < s_entry.toDraw.size()) {
        drawOffScreen(s_entry.toDraw[s_entry.drawn++]);
        return true;
    }
    return false;
}

void runSlice()
{
    if (!s_entry.active) {
        timer()->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (workOnce()) {
        if (clock.nsecsElapsed() >= sliceBudgetNs)
            return;
    }
    // Complete: it waits, hidden, for the registry to take it.
    timer()->stop();
}

QTimer *timer()
{
    static QTimer *slices = [] {
        auto *t = new QTimer(QCoreApplication::instance());
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, runSlice);
        return t;
    }();
    return slices;
}

void clearEntry()
{
    s_entry = Entry();
    timer()->stop();
}

} // namespace

void Preparation::afterPaint(ProgramWindow *asking, WindowId next, Plan plan)
{
    // Its own first paint has drawn whatever was left of a window taken early.
    if (s_entry.taken && s_entry.window == asking)
        clearEntry();
    settle();
    if (s_entry.active || WindowRegistry::instance(next))
        return;
    s_entry.asking = asking;
    s_entry.id = next;
    s_entry.step = plan();
    s_entry.active = true;
    timer()->start();
}

ProgramWindow *Preparation::take(WindowId id)
{
    if (!s_entry.active || s_entry.id != id)
        return nullptr;
    ProgramWindow *window = s_entry.window;
    if (!window) {
        clearEntry();
        return nullptr;
    }
    finishBuild();
    if (s_entry.drawn < s_entry.toDraw.size()) {
        // The window is the registry's from now on; until the window manager has mapped it and
        // it is painted, the program would be idle, so the drawing goes on.
        s_entry.taken = true;
        s_entry.asking = window;
    } else {
        clearEntry();
    }
    return window;
}

void Preparation::settle()
{
    if (!s_entry.active)
        return;
    const bool askingOpen = s_entry.asking
            && WindowRegistry::instance(s_entry.asking->windowId()) == s_entry.asking;
    if (s_entry.taken) {
        if (!askingOpen)
            clearEntry();
        return;
    }
    if (!askingOpen || WindowRegistry::instance(s_entry.id))
        drop();
}

void Preparation::drop()
{
    if (!s_entry.active)
        return;
    if (s_entry.window && !s_entry.taken)
        s_entry.window->deleteLater();
    clearEntry();
}

bool Preparation::busy()
{
    return s_entry.active && timer()->isActive();
}

const ProgramWindow *Preparation::pending()
{
    return s_entry.active && !s_entry.taken ? s_entry.window : nullptr;
}
