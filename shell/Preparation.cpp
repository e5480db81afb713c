#include "shell/Preparation.h"

#include "shell/ErrorReport.h"
#include "shell/ProgramWindow.h"
#include "shell/WindowRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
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
    // Owned here until the registry takes it; once taken, the registry may destroy it at any
    // time, and the entry must not hand out or draw a window that is gone.
    QPointer<ProgramWindow> window;
    bool built = false;
    QList<QPointer<QWidget>> toDraw; // its controls, once it is built
    qsizetype drawn = 0;
    bool active = false;
    // Taken by the registry before all its controls were drawn: the drawing goes on while the
    // window manager maps the window, until its first paint.
    bool taken = false;
};

Entry s_entry;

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

void finishBuild()
{
    while (!s_entry.built) {
        if (!buildStep())
            built();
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
        if (!buildStep())
            built();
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
    // A slice is an event of its own, outside any click: an error in a step of the build ends
    // the program with the report, as in a handler.
    ErrorReport::run([] {
        QElapsedTimer clock;
        clock.start();
        while (workOnce()) {
            if (clock.nsecsElapsed() >= sliceBudgetNs)
                return;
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
        QObject::connect(s_timer, &QTimer::timeout, runSlice);
    }
    return s_timer;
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
    return s_entry.active && !s_entry.taken ? s_entry.window.data() : nullptr;
}
