#pragma once

#include "shell/ChemApplication.h"
#include "shell/WindowRegistry.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>
#include <exception>
#include <initializer_list>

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
    // The program's windows on screen while the report was shown.
    QStringList windowsShown;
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

// What a test on a real X server lacks: the xcb platform (under xvfb-run with a window manager)
// and the named tools it drives the server with; empty when it has all.
QByteArray missingForX11(std::initializer_list<const char *> tools);

// Fails the test function (the row of its table) under way with an error that escaped it.
void failWithEscapedError(const std::exception &error);

// The test object as QtTest runs it: an error of the program that escapes a test function fails
// that function's row, and the rows and functions after it still run. QtTest itself would let
// it end the whole test program, hiding every result after it.
template<class TestObject>
class RowGuard : public TestObject
{
public:
    // QtTest calls the test functions through the meta-object's static call, never through a
    // virtual function: the guard's meta-object is the test object's with that call wrapped.
    const QMetaObject *metaObject() const override
    {
        static const QMetaObject guarded = [] {
            QMetaObject copy = TestObject::staticMetaObject;
            copy.d.static_metacall = &call;
            return copy;
        }();
        return &guarded;
    }

private:
    static void call(QObject *object, QMetaObject::Call kind, int id, void **arguments)
    {
        try {
            TestObject::staticMetaObject.d.static_metacall(object, kind, id, arguments);
        } catch (const std::exception &error) {
            failWithEscapedError(error);
        }
    }
};

} // namespace TestSupport

// The set-up check of a test on a real X server, in its initTestCase().
#define CHEMREF_VERIFY_X11(...) \
    do { \
        const QByteArray missing = TestSupport::missingForX11({__VA_ARGS__}); \
        QVERIFY2(missing.isEmpty(), missing.constData()); \
    } while (false)

#define CHEMREF_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        ChemApplication app(argc, argv); \
        TestSupport::install(); \
        TestSupport::RowGuard<TestObject> tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
