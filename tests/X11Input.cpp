#include "X11Input.h"

#include <QProcess>
#include <QStandardPaths>

namespace X11Input {

bool run(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
}

bool xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

bool movePointerTo(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                    QString::number(global.y())});
}

} // namespace X11Input
