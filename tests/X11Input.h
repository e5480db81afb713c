#pragma once

#include <QPoint>
#include <QStringList>

// The tools of the X session that the tests on a real X server drive it with.
namespace X11Input {

// Runs a tool found on the path to its end, for at most ten seconds: true when it succeeded.
bool run(const QString &tool, const QStringList &arguments);

// Input through the X server (XTest), as a user gives it: the window manager sees it too.
bool xdotool(const QStringList &arguments);

// The pointer to a point of the screen.
bool movePointerTo(const QPoint &global);

} // namespace X11Input
