// The program as main() runs it, driven on its own through every window: help, the table and a
// card, the whole quiz, and out through "Выход!". tst_outofmemory runs it with one allocation
// made to fail: the Nth from the start, N given in CHEMREF_FAIL_AT. It prints "tour done" before
// its last click, what an error report's box showed (and presses its Ok), and at its end how many
// allocations it made.
#include "platform/MemoryGuard.h"
#include "shell/ErrorReport.h"
#include "shell/ProgramStart.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

struct Step
{
    const char *window;
    const char *control;
};

// The clicks of the tour, by window and control name.
constexpr Step s_tour[] = {
        {"start", "Комманда3"},   {"Help", "Текст1"},     {"Help", "Комманда1"},
        {"start", "Комманда1"},   {"Tablica", "q26"},     {"Element", "inf"},
        {"Element", "Комманда1"}, {"Tablica", "q8"},      {"Tablica", "End"},
        {"start", "Test"},        {"Menu", "t1"},         {"Test", "ansA"},
        {"Test", "ansB"},         {"Test", "ansA"},       {"Test", "ansC"},
        {"Test", "ansA"},         {"Test", "ansD"},       {"Test", "ansA"},
        {"Test", "ansA"},         {"Test", "ansB"},       {"Test", "ansA"},
        {"result", "exit"},       {"start", "Комманда2"},
};
constexpr int s_steps = int(sizeof s_tour / sizeof s_tour[0]);
constexpr int s_stuck = 98;

std::atomic<long> s_allocations{0};
long s_failAt = -1;

bool failsNow()
{
    return s_allocations.fetch_add(1, std::memory_order_relaxed) + 1 == s_failAt;
}

QWidget *visibleControl(const Step &step)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String(step.window))
            return top->findChild<QWidget *>(QString::fromUtf8(step.control));
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    bool ok = false;
    if (const long at = qEnvironmentVariable("CHEMREF_FAIL_AT").toLong(&ok); ok)
        s_failAt = at;
    MemoryGuard::setFailureHook(failsNow);
    // The report's message box as the program shows it, answered as soon as it is up: memory
    // may run out before the driver below exists, while the application is being built.
    ErrorReport::setPresenter([](const QString &caption, const QString &text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("errorReport"));
        QTimer::singleShot(0, &box, [&box] {
            std::printf("box: %s\n", qUtf8Printable(box.text().replace(u'\n', u' ')));
            std::fflush(stdout);
            box.accept();
        });
        box.exec();
    });
    int next = 0;
    QElapsedTimer sinceProgress;
    const int status = ProgramStart::run(argc, argv, [&] {
        sinceProgress.start();
        auto *driver = new QTimer(qApp);
        driver->setInterval(5);
        QObject::connect(driver, &QTimer::timeout, [&] {
            if (sinceProgress.elapsed() > 10000) {
                std::printf("tour stuck at step %d\n", next);
                std::fflush(stdout);
                ::_exit(s_stuck);
            }
            if (next >= s_steps)
                return;
            QWidget *control = visibleControl(s_tour[next]);
            if (!control)
                return;
            if (next == s_steps - 1) {
                std::printf("tour done\n");
                std::fflush(stdout);
            }
            ++next;
            sinceProgress.restart();
            QWidget *target = control;
            if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
                target = area->viewport();
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        });
        driver->start();
    });
    std::printf("allocations: %ld\n", s_allocations.load());
    return status;
}
