#pragma once

#include <QString>
#include <functional>

// The error report that stops the program. Every click handler runs through run(): an error
// thrown by the program's logic is caught there, before it can pass through Qt's frames, and is
// reported in Russian in a message box and on standard error; then every window is destroyed
// and the program ends with a non-zero status.
class ErrorReport
{
public:
    // Runs one handler; an error that escapes it ends the program with the report.
    static void run(const std::function<void()> &handler);

    // Shows the report "Недостаточно памяти" if memory ran out during the event just handled
    // (see MemoryGuard).
    static void reportIfMemoryRanOut();

    // The window title of the report.
    static QString caption();

    // Where the report goes besides standard error. By default a modal message box; tests put
    // a recorder here so that no box waits for a click.
    using Presenter = std::function<void(const QString &caption, const QString &text)>;
    static void setPresenter(Presenter presenter);
    static void restoreDefaultPresenter();

    // The report for a caught error: its text, as shown in the box and on standard error.
    static QString text(const QString &errorName, const QString &detail);

private:
    static void report(const QString &errorName, const QString &detail);
};
