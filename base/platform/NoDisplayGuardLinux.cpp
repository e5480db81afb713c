#include "platform/NoDisplayGuard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <unistd.h>

namespace {

QtMessageHandler s_previousHandler = nullptr;
bool s_displayRefused = false;

// The X11 platform plugin says why it cannot start in its own category, then aborts.
void duringStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool platformMessage
            = context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    if (platformMessage && message.contains(QLatin1String("could not connect to display")))
        s_displayRefused = true;
    if (type == QtFatalMsg && (s_displayRefused || qEnvironmentVariableIsEmpty("DISPLAY"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray line = display.isEmpty()
                ? QByteArray("chemref: нет дисплея: переменная DISPLAY не задана; запустите "
                             "программу в графическом сеансе или задайте в DISPLAY дисплей "
                             "X-сервера\n")
                : "chemref: нет дисплея: X-сервер \"" + display
                        + "\" недоступен; запустите программу в графическом сеансе или задайте в "
                          "DISPLAY работающий дисплей\n";
        ssize_t written = ::write(STDERR_FILENO, line.constData(), std::size_t(line.size()));
        (void)written;
        ::_exit(NoDisplayGuard::status);
    }
    // The toolkit's own words on the failed connection would only repeat the line above.
    if (platformMessage && s_displayRefused)
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

} // namespace

void NoDisplayGuard::begin()
{
    s_previousHandler = qInstallMessageHandler(duringStart);
}

void NoDisplayGuard::end()
{
    qInstallMessageHandler(s_previousHandler);
    s_previousHandler = nullptr;
}
