#include "shell/Preparation.h"

#include "platform/CpuClock.h"
#include "shell/ErrorReport.h"
#include "shell/ProgramWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/GraphicButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Work goes on within a slice until this much time has passed; a slice is then this plus the
// piece under way. The longest pieces are those that make font engines (the table's title, whose
// fit tries a few sizes; a control's font or fitted caption, made as a piece of its own before
// the control is drawn): well under a millisecond each on a current machine.
constexpr qint64 sliceBudgetNs = 1'000'000;

// On a machine short of CPU (one slow core shared with the X server and the window manager, or a
// CPU limit), a slice can last many times the CPU time it takes: the program waits for the core
// meanwhile, and a click waits with it. When a slice has lost this much time to other programs,
// the rest of the work, this window's and every later one's, goes in short slices with the core
// left free between them, so that the X server and the window manager get their share at once
// and the click that comes is not held behind the work. The first slice of each window's work is
// a short one, which finds that out before a long one could be held. A fast machine never comes
// near, and works at full speed.
constexpr qint64 lostLimitNs = 300'000;
constexpr qint64 shortSliceBudgetNs = 300'000;
constexpr int restMs = 3;

// The one window being built ahead.
struct Entry
{
    QPointer<ProgramWindow> asking; // the window on screen that asked for it
    WindowId id = WindowId::Start; // the slot it is for
    Preparation::Step step;
    // Owned here until the registry takes it; once taken, the registry may destroy it at any
    // time, and the entry must not hand out or draw a window that is gone.
    QPointer<ProgramWindow> window;
    bool built = false;
    QList<QPointer<QWidget>> toDraw; // its controls, once it is built
    qsizetype placed = 0; // of them, how many have had their pending geometry events
    qsizetype drawn = 0;
    bool fontsMade = false; // for the next control to draw
    bool sparing = false; // short slices with rests between them
    bool tried = false; // a first, short slice has run
    bool active = false;
    // Taken by the registry before all its controls were drawn: the drawing goes on while the
    // window manager maps the window, until its first paint.
    bool taken = false;
};

Entry s_entry;
bool s_disabled = false;
bool s_shortOfCpu = false; // a slice has lost time to other programs

QTimer *timer();

// One step of the build; false once the window is complete.
bool buildStep()
{
    ProgramWindow *window = s_entry.window;
    const bool more = s_entry.step(window);
    s_entry.window = window;
    return more;
}

void built()
{
    s_entry.built = true;
    for (QWidget *control : s_entry.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        s_entry.toDraw.append(control);
}

bool workLeft()
{
    return !s_entry.built || s_entry.placed < s_entry.toDraw.size()
            || s_entry.drawn < s_entry.toDraw.size();
}

void finishBuild()
{
    while (!s_entry.built) {
        if (!buildStep())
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

// Makes the font engines that drawing the control will need: its font's, and for a graphical
// button the sizes its caption is fitted in. A piece of its own, so that no one piece both makes
// engines and draws.
void makeFonts(QWidget *control)
{
    if (!control)
        return;
    if (const auto *button = qobject_cast<const GraphicButton *>(control))
        button->captionFits();
    else
        QFontMetricsF(control->font(), control).height();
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
        if (!buildStep())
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
        QWidget *control = s_entry.toDraw[s_entry.drawn];
        if (!s_entry.fontsMade) {
            makeFonts(control);
            s_entry.fontsMade = true;
        } else {
            drawOffScreen(control);
            s_entry.fontsMade = false;
            ++s_entry.drawn;
        }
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
    // A slice is an event of its own, outside any click: an error in a step of the build ends
    // the program with the report, as in a handler.
    ErrorReport::run([] {
        QElapsedTimer clock;
        clock.start();
        const std::int64_t cpuStart = CpuClock::processNs();
        // The part of the slice so far during which the process did not run.
        const auto lost = [&] {
            const std::int64_t cpu = cpuStart < 0 ? -1 : CpuClock::processNs();
            return cpu < 0 ? 0 : clock.nsecsElapsed() - (cpu - cpuStart);
        };
        while (workOnce()) {
            if (!s_entry.sparing && lost() > lostLimitNs) {
                s_shortOfCpu = s_entry.sparing = true;
                timer()->setInterval(restMs);
                return;
            }
            // Taken, the window's own first paint is due as soon as the window manager has
            // mapped it, and must not wait for long.
            const bool brief = s_entry.sparing || s_entry.taken || !s_entry.tried;
            if (clock.nsecsElapsed() >= (brief ? shortSliceBudgetNs : sliceBudgetNs)) {
                s_entry.tried = true;
                return;
            }
        }
        // Complete: it waits, hidden, for the registry to take it.
        timer()->stop();
    });
}

// The timer belongs to the application object and goes with it; a later application object
// gets a timer of its own.
QPointer<QTimer> s_timer;

QTimer *timer()
{
    if (!s_timer) {
        s_timer = new QTimer(QCoreApplication::instance());
        s_timer->setInterval(0);
        // The rests between short slices are a few milliseconds, which a coarse timer would
        // stretch.
        s_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s_timer, &QTimer::timeout, runSlice);
    }
    return s_timer;
}

void clearEntry()
{
    s_entry = Entry();
    timer()->stop();
    timer()->setInterval(0);
}

} // namespace

void Preparation::afterPaint(ProgramWindow *asking, WindowId next, Plan plan)
{
    // Its own first paint has drawn whatever was left of a window taken early.
    if (s_entry.taken && s_entry.window == asking)
        clearEntry();
    settle();
    if (s_disabled || WindowRegistry::instance(next))
        return;
    if (s_entry.active) {
        if (s_entry.asking)
            return; // the work of a window still open
        if (s_entry.id == next) {
            // The window that asked for it is back (start after Help or the quiz): the window
            // built ahead then is still the one a click on it opens, and the work goes on.
            s_entry.asking = asking;
            if (workLeft())
                timer()->start();
            return;
        }
        drop();
    }
    s_entry.asking = asking;
    s_entry.id = next;
    s_entry.step = plan();
    s_entry.active = true;
    s_entry.sparing = s_shortOfCpu;
    timer()->start(s_shortOfCpu ? restMs : 0);
}

ProgramWindow *Preparation::take(WindowId id)
{
    if (!s_entry.active || s_entry.id != id || s_entry.taken)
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
    if (WindowRegistry::instance(s_entry.id)) {
        drop();
    } else if (!askingOpen) {
        // Kept, and the work paused, until that window or another asks again.
        s_entry.asking = nullptr;
        timer()->stop();
    }
}

void Preparation::drop()
{
    if (!s_entry.active)
        return;
    if (s_entry.window && !s_entry.taken)
        s_entry.window->deleteLater();
    clearEntry();
}

void Preparation::disable()
{
    drop();
    s_disabled = true;
}

bool Preparation::busy()
{
    return s_entry.active && timer()->isActive();
}

const ProgramWindow *Preparation::pending()
{
    return s_entry.active && !s_entry.taken ? s_entry.window.data() : nullptr;
}
