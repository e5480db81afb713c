#include "DesktopInput.h"

#include "X11Input.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace DesktopInput {

namespace {

QString button(Qt::MouseButton button)
{
    return button == Qt::RightButton ? QStringLiteral("3") : QStringLiteral("1");
}

QString windowId(QWidget *window)
{
    return QStringLiteral("0x%1").arg(window->winId(), 0, 16);
}

} // namespace

bool ready(QString *why)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        *why = QStringLiteral("not on the xcb platform");
        return false;
    }
    for (const char *tool : {"xdotool", "wmctrl"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *why = QStringLiteral("%1 is needed for real input").arg(QLatin1String(tool));
            return false;
        }
    }
    // The window manager takes its keys a moment after it has taken the screen: Alt+F4 on a
    // window of no interest, until the window manager closes it.
    QWidget probe;
    probe.setWindowTitle(QStringLiteral("probe"));
    probe.show();
    if (!QTest::qWaitForWindowActive(&probe)) {
        *why = QStringLiteral("no window becomes active");
        return false;
    }
    QDeadlineTimer deadline(10000);
    while (probe.isVisible() && !deadline.hasExpired()) {
        X11Input::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QTest::qWait(50);
    }
    if (probe.isVisible()) {
        *why = QStringLiteral("the window manager does not take Alt+F4");
        return false;
    }
    return true;
}

bool moveTo(const QPoint &global)
{
    return X11Input::movePointerTo(global);
}

bool press(Qt::MouseButton which)
{
    return X11Input::xdotool({QStringLiteral("mousedown"), button(which)});
}

bool release(Qt::MouseButton which)
{
    return X11Input::xdotool({QStringLiteral("mouseup"), button(which)});
}

bool click(Qt::MouseButton which)
{
    return X11Input::xdotool({QStringLiteral("click"), button(which)});
}

bool pressEscape()
{
    return X11Input::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
}

bool closeByKeys(QWidget *)
{
    return X11Input::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
}

bool askToClose(QWidget *window)
{
    return X11Input::run(QStringLiteral("wmctrl"),
                         {QStringLiteral("-i"), QStringLiteral("-c"), windowId(window)});
}

bool canDestroyFromOutside()
{
    return true;
}

bool destroyFromOutside(QWidget *window)
{
    return X11Input::xdotool({QStringLiteral("windowclose"), QString::number(window->winId())});
}

} // namespace DesktopInput
