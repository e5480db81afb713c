#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Input as a user gives it, through the desktop's own input queue, and the requests to close a
// window that reach the program from outside it: on X11 through the X server (XTest) and the
// window manager, on Windows through the system's input queue and window messages. Each call
// returns false when the input could not be given.
namespace DesktopInput {

// Whether input given now reaches the program's windows; *why says what is missing.
bool ready(QString *why);

bool moveTo(const QPoint &global);
bool press(Qt::MouseButton button);
bool release(Qt::MouseButton button);
bool click(Qt::MouseButton button);
bool pressEscape();

// Alt+F4, as the desktop turns it into a close: the window manager's on X11, the system's close
// command on Windows (the close box and the window menu give the same).
bool closeByKeys(QWidget *window);
// Another program asks the window to close: the window manager's close on X11, a close message
// on Windows (the task manager's "End task", the task bar's close).
bool askToClose(QWidget *window);
// Another program destroys the window without asking. Only X11 allows that.
bool canDestroyFromOutside();
bool destroyFromOutside(QWidget *window);

} // namespace DesktopInput
