// In-process timings of the reference and the quiz on a real X server (xcb platform):
//
//   card_bench card [N]  a cell click until the new card is painted ("card.open", the card
//                        closed before; "card.open.handler": until the click handler has
//                        returned), and a cell click with the card open until the card
//                        is repainted ("card.refill"; "card.refill.handler": until the
//                        click handler has returned)
//   card_bench table [N] "Запустить справочник!" on the welcome window until the table is
//                        painted ("table.open")
//   card_bench version   the version of Qt that the program runs with
//   card_bench quiz [N]  "Тесты" on the welcome window, "Основные понятия и законы химии" and
//                        ten answers, until the result window is painted ("quiz.answers":
//                        from the first answer click, "quiz.path": from the click on "Тесты")
//
// Each sample is printed as "LABEL MILLISECONDS", N of each after a few unprinted warm-up
// rounds. "Painted" is when the dispatch of the event in which the window's widgets got their
// paint events has returned: the backing store has then been flushed to the X server.

#include "quiz/MenuWindow.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/ChemApplication.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace {

constexpr int warmUp = 5;

class BenchApplication : public ChemApplication
{
public:
    using ChemApplication::ChemApplication;

    // From now on, waits for the window in the given slot to be painted.
    void watch(WindowId target)
    {
        m_target = target;
        m_painted = false;
        m_done = false;
        m_clock.start();
    }

    bool done() const { return m_done; }
    double elapsedMs() const { return double(m_doneNs) / 1e6; }
    double sinceWatchMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Decided before the delivery: the receiver may be gone after it.
        const bool targetPaint = event->type() == QEvent::Paint && paintsTarget(receiver);
        ++m_depth;
        const bool handled = ChemApplication::notify(receiver, event);
        --m_depth;
        if (targetPaint)
            m_painted = true;
        if (m_depth == 0 && m_painted && !m_done) {
            m_doneNs = m_clock.nsecsElapsed();
            m_done = true;
        }
        return handled;
    }

private:
    bool paintsTarget(QObject *receiver) const
    {
        if (!receiver->isWidgetType())
            return false;
        auto *window = qobject_cast<ProgramWindow *>(static_cast<QWidget *>(receiver)->window());
        return window && window->windowId() == m_target;
    }

    QElapsedTimer m_clock;
    WindowId m_target = WindowId::Start;
    bool m_painted = false;
    bool m_done = false;
    qint64 m_doneNs = 0;
    int m_depth = 0;
};

BenchApplication *app()
{
    return static_cast<BenchApplication *>(QCoreApplication::instance());
}

// Runs the event loop by hand until the watched window has been painted.
double waitPainted()
{
    QDeadlineTimer deadline(10000);
    while (!app()->done()) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "card_bench: the window was not painted in time\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return app()->elapsedMs();
}

// Lets the windows settle (focus, activation, deferred deletes) between samples.
void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template<class W>
QAbstractButton *button(const char *name)
{
    W *window = WindowRegistry::find<W>();
    QAbstractButton *found = window
            ? window->template findChild<QAbstractButton *>(QString::fromUtf8(name))
            : nullptr;
    if (!found) {
        std::fprintf(stderr, "card_bench: no button %s\n", name);
        std::exit(1);
    }
    return found;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Cells in a spread order, so that the description lengths vary.
int cellFor(int i)
{
    return 1 + (i * 37) % 105;
}

void benchCard(int samples)
{
    TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
    if (!QTest::qWaitForWindowExposed(table))
        std::exit(1);
    settle(300);

    // A card opened from a closed one: built, filled, shown, mapped, exposed, painted.
    for (int i = 0; i < warmUp + samples; ++i) {
        ElementCell *cell = table->cell(cellFor(i));
        app()->watch(WindowId::Element);
        click(cell);
        const double handled = app()->sinceWatchMs();
        const double ms = waitPainted();
        if (i >= warmUp) {
            std::printf("card.open %.4f\n", ms);
            std::printf("card.open.handler %.4f\n", handled);
        }
        settle(40);
        click(button<ElementWindow>("Комманда1")); // "Выход": back to the table
        settle(40);
    }

    // The card open: the next cell refills it.
    click(table->cell(1));
    settle(100);
    for (int i = 0; i < warmUp + samples; ++i) {
        ElementCell *cell = table->cell(cellFor(i + 1));
        app()->watch(WindowId::Element);
        click(cell);
        const double handled = app()->sinceWatchMs();
        const double ms = waitPainted();
        if (i >= warmUp) {
            std::printf("card.refill %.4f\n", ms);
            std::printf("card.refill.handler %.4f\n", handled);
        }
        settle(40);
    }
    std::fflush(stdout);
}

void benchTable(int samples)
{
    app()->watch(WindowId::Start);
    WindowRegistry::show<StartWindow>();
    waitPainted();
    settle(300);
    for (int i = 0; i < warmUp + samples; ++i) {
        app()->watch(WindowId::Tablica);
        click(button<StartWindow>("Комманда1")); // "Запустить справочник!"
        const double ms = waitPainted();
        if (i >= warmUp)
            std::printf("table.open %.4f\n", ms);
        settle(40);
        app()->watch(WindowId::Start);
        click(button<TablicaWindow>("End")); // "Выход": back to the welcome window
        waitPainted();
        settle(40);
    }
    std::fflush(stdout);
}

void benchQuiz(int samples)
{
    static const char *const answers[] = {"ansA", "ansB", "ansC", "ansD"};
    app()->watch(WindowId::Start);
    WindowRegistry::show<StartWindow>();
    waitPainted();
    settle(300);
    for (int i = 0; i < warmUp + samples; ++i) {
        QElapsedTimer path;
        path.start();
        app()->watch(WindowId::Menu);
        click(button<StartWindow>("Test"));
        waitPainted();
        app()->watch(WindowId::Test);
        click(button<MenuWindow>("t1"));
        waitPainted();
        QElapsedTimer run;
        run.start();
        for (int q = 1; q <= 10; ++q) {
            app()->watch(q < 10 ? WindowId::Test : WindowId::Result);
            click(button<TestWindow>(answers[(q + i) % 4]));
            waitPainted();
        }
        const double answersMs = double(run.nsecsElapsed()) / 1e6;
        const double pathMs = double(path.nsecsElapsed()) / 1e6;
        if (i >= warmUp) {
            std::printf("quiz.answers %.4f\n", answersMs);
            std::printf("quiz.path %.4f\n", pathMs);
        }
        settle(40);
        app()->watch(WindowId::Start);
        click(button<ResultWindow>("exit")); // "В главное меню"
        waitPainted();
        settle(40);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchApplication application(argc, argv);
    // The bench never lets the last window go; should it, nothing ends the process early.
    WindowRegistry::setExitHandler([](int) {});
    const char *what = argc > 1 ? argv[1] : "";
    const int samples = argc > 2 ? std::atoi(argv[2]) : 30;
    if (std::strcmp(what, "card") == 0) {
        benchCard(samples);
    } else if (std::strcmp(what, "table") == 0) {
        benchTable(samples);
    } else if (std::strcmp(what, "quiz") == 0) {
        benchQuiz(samples);
    } else if (std::strcmp(what, "version") == 0) {
        std::printf("%s\n", qVersion());
    } else {
        std::fprintf(stderr, "usage: card_bench card|table|quiz [SAMPLES] | version\n");
        return 2;
    }
    WindowRegistry::reset();
    return 0;
}
