// The work the program does ahead, measured in the program itself on a real X server (xcb):
// one process per sample, since the work ahead is done once per process with cold caches.
//
//   prepare_bench [card] DELAY_MS
//                            shows the welcome window as the program does (with "card", the
//                            table, whose work ahead is the card); from its first
//                            paint on, until the work ahead is complete, times every event the
//                            event loop delivers ("prepare.slice.max": the longest slice of the
//                            work, in ms; "prepare.event.max": the longest event of any kind,
//                            the repaint asked for included; "prepare.events": how many it
//                            delivered; "prepare.done": from the
//                            paint until the work is complete). DELAY_MS after the paint, another
//                            thread clicks through XTest on a bare spot of the window, where a
//                            click does nothing ("prepare.click": until the press reaches the
//                            window), and asks for a repaint of the window, of the table each
//                            control ("prepare.repaint": until it is painted). A DELAY_MS beyond
//                            the work gives the same delays with the program idle.
//
// "Painted" is when the dispatch of the event in which the window's widgets got their paint
// events has returned. Times are CLOCK_MONOTONIC.

#include "reference/TablicaWindow.h"
#include "shell/ChemApplication.h"
#include "shell/Preparation.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

class BenchApplication : public ChemApplication
{
public:
    using ChemApplication::ChemApplication;

    QWidget *start = nullptr;
    double paintedAt = -1; // the first paint of the welcome window
    double pressAt = -1; // the press on it
    std::atomic<double> repaintAsked{-1};
    double repaintedAt = -1;
    double longest = 0; // of the slices of the work ahead
    double longestEvent = 0; // of any kind
    int events = 0; // delivered while the work ahead was under way

    bool notify(QObject *receiver, QEvent *event) override
    {
        // The window or any of its controls: a repaint of the table reaches only its cells,
        // which cover it.
        const bool inStart
                = receiver->isWidgetType() && static_cast<QWidget *>(receiver)->window() == start;
        const bool paintsStart = event->type() == QEvent::Paint && inStart;
        const bool pressesStart = event->type() == QEvent::MouseButtonPress && inStart;
        const bool outermost = m_depth == 0;
        const double from = outermost ? nowMs() : 0;
        ++m_depth;
        const bool handled = ChemApplication::notify(receiver, event);
        --m_depth;
        if (pressesStart && pressAt < 0)
            pressAt = from > 0 ? from : nowMs();
        if (paintsStart)
            m_painting = true;
        if (outermost) {
            const double to = nowMs();
            if (paintedAt >= 0 && Preparation::busy()) {
                longestEvent = qMax(longestEvent, to - from);
                // The work ahead's slices come from its timer, which the application owns.
                if (event->type() == QEvent::Timer && qobject_cast<QTimer *>(receiver)
                    && receiver->parent() == this)
                    longest = qMax(longest, to - from);
                ++events;
            }
            if (m_painting) {
                m_painting = false;
                if (paintedAt < 0)
                    paintedAt = to;
                else if (repaintAsked >= 0 && repaintedAt < 0)
                    repaintedAt = to;
            }
        }
        return handled;
    }

private:
    int m_depth = 0;
    bool m_painting = false;
};

BenchApplication *app()
{
    return static_cast<BenchApplication *>(QCoreApplication::instance());
}

// Sleeps until the moment given (in nowMs()'s terms). A thread that spun instead would take half
// of a single core from the program it measures.
void sleepUntil(double ms)
{
    timespec until{};
    until.tv_sec = time_t(ms / 1e3);
    until.tv_nsec = long((ms - double(until.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) { }
}

// Runs the event loop, which sleeps while there is nothing to do as the program's does, until
// done() holds; a check every 2 ms is the only event of its own.
void processUntil(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QDeadlineTimer deadline(ms);
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    if (done())
        return;
    check.start();
    loop.exec();
}

// A press and release through the X server at a point of the root window, as a pupil's click
// arrives: through the server and Qt's own connection and reader thread.
class Clicker
{
public:
    Clicker()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(m_c)) {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
            xcb_get_extension_data(m_c, &xcb_test_id);
        }
    }
    ~Clicker() { xcb_disconnect(m_c); }

    void click(int x, int y)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(x),
                            int16_t(y), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
    }

    // A round trip: the server has then taken the input.
    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    BenchApplication application(argc, argv);
    WindowRegistry::setExitHandler([](int) {});
    const bool card = argc > 2 && std::strcmp(argv[1], "card") == 0;
    const double delay = argc > 1 ? std::atof(argv[argc - 1]) : 5;

    QWidget *start = card ? static_cast<QWidget *>(WindowRegistry::show<TablicaWindow>())
                          : WindowRegistry::show<StartWindow>();
    app()->start = start;
    processUntil([] { return app()->paintedAt >= 0; }, 10000);
    if (app()->paintedAt < 0) {
        std::fprintf(stderr, "prepare_bench: the welcome window was not painted\n");
        return 1;
    }
    // A bare spot of the window, where a press does nothing: right of the welcome window's
    // buttons, between the table's cells.
    QPoint inside(start->width() - 3, start->height() / 2);
    for (int y = start->height() / 2; y > 0 && start->childAt(inside); --y)
        inside = QPoint(start->width() - 3, y);
    const QPoint spot = start->mapToGlobal(inside);
    const double due = app()->paintedAt + delay;
    std::atomic<double> clickSent{-1};
    QThread *clicker = QThread::create([&] {
        Clicker input;
        sleepUntil(due);
        clickSent = nowMs();
        input.click(spot.x(), spot.y());
        input.sync();
        // The repaint is asked for a little later, so that the two do not queue behind each other.
        const double repaintDue = nowMs() + 0.5;
        sleepUntil(repaintDue);
        // Marked first: on one core the window may be repainted before this thread runs again.
        app()->repaintAsked = repaintDue;
        // The table's own area is all cells, which alone repaint: each control is asked.
        QMetaObject::invokeMethod(
                start,
                [start, card] {
                    start->update();
                    if (card) {
                        for (QWidget *control : start->findChildren<QWidget *>())
                            control->update();
                    }
                },
                Qt::QueuedConnection);
    });
    clicker->start();
    processUntil([] { return !Preparation::busy(); }, 10000);
    const double done = nowMs();
    processUntil([] { return app()->pressAt >= 0 && app()->repaintedAt >= 0; }, 5000);
    clicker->wait();
    delete clicker;

    std::printf("prepare.done %.4f\n", done - app()->paintedAt);
    std::printf("prepare.slice.max %.4f\n", app()->longest);
    std::printf("prepare.event.max %.4f\n", app()->longestEvent);
    std::printf("prepare.events %d\n", app()->events);
    if (app()->pressAt >= 0)
        std::printf("prepare.click %.4f\n", app()->pressAt - clickSent);
    if (app()->repaintedAt >= 0)
        std::printf("prepare.repaint %.4f\n", app()->repaintedAt - app()->repaintAsked);
    std::fflush(stdout);
    WindowRegistry::reset();
    return 0;
}
