#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QStringList>

class QProcess;

// The tools of the X session that the tests on a real X server drive it with.
namespace X11Input {

// Runs a tool found on the path to its end, for at most ten seconds: true when it succeeded.
bool run(const QString &tool, const QStringList &arguments);

// Input through the X server (XTest), as a user gives it: the window manager sees it too.
bool xdotool(const QStringList &arguments);

// The pointer to a point of the screen.
bool movePointerTo(const QPoint &global);

// What a tool found on the path writes on standard output, trimmed; empty when it failed.
QString output(const QString &tool, const QStringList &arguments,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

// The visible window of another process with that title, or 0; on another display with its env.
qulonglong windowOf(const QProcess &program, const QString &title,
                    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

} // namespace X11Input
