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

QString output(const QString &tool, const QStringList &arguments, const QProcessEnvironment &env)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

qulonglong windowOf(const QProcess &program, const QString &title, const QProcessEnvironment &env)
{
    const QStringList ids = output(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(program.processId())},
                                   env)
                                    .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        if (output(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, env) == title)
            return id.toULongLong();
    }
    return 0;
}

} // namespace X11Input
