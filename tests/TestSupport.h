#pragma once

#include "shell/ChemApplication.h"
#include "shell/WindowRegistry.h"

#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>

class ElementWindow;
class ProgramWindow;

// What the tests share: the program's own application object (so that the end-of-program rule
// runs after each event, as in the program), a recorder instead of ending the process, and a
// fresh registry for every test function.
namespace TestSupport {

struct Report
{
    QString caption;
    QString text;
};

// The reports shown since the last reset.
QList<Report> &reports();

// Installs the recorders; called once before the tests run.
void install();

// Destroys every window, runs the pending deletes and forgets the end of the program and any
// report. Call it in init() and cleanup().
void reset();

// Whether the program has ended, and with which status.
bool ended();
int endStatus();
// The status of every end of the program since the last reset, in order.
QList<int> &exitStatuses();

// The visible top-level windows of the program, by objectName, sorted.
QStringList openWindows();
// Every window in the registry, shown or hidden, by objectName, sorted.
QStringList existingWindows();
// The window in the registry with that objectName, or nullptr.
ProgramWindow *windowNamed(const QString &name);
// Create on first use, by the window's objectName.
ProgramWindow *createNamed(const QString &name);

// A named control of a window; fails the test when it is missing.
template<class T = QWidget>
T *control(QWidget *window, const QString &name)
{
    T *found = window ? window->findChild<T *>(name) : nullptr;
    if (!found)
        qWarning("no control %s in %s", qPrintable(name),
                 window ? qPrintable(window->objectName()) : "(no window)");
    return found;
}

// The control that has the focus in the window, as the pupil sees it: a table cell rather than
// the line edit that the cell lays over itself and hands its focus to.
QWidget *focusedControl(QWidget *window);

// Clicks a control with the left mouse button, as a user would.
void click(QWidget *control);
// Clicks a cell of the visible table; returns the card that is then open, if any.
ElementWindow *clickCell(int number);

} // namespace TestSupport

#define CHEMREF_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        ChemApplication app(argc, argv); \
        TestSupport::install(); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
