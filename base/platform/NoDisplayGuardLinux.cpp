#include "platform/NoDisplayGuard.h"

#include "platform/ErrorOutput.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <unistd.h>

namespace {

QtMessageHandler s_previousHandler = nullptr;
bool s_displayRefused = false;
// The platform plugins asked for that are not installed, and one that is installed but could not
// be loaded (a library of its own broken or missing, no address space left to map it).
QString s_missingPlugin;
QString s_unloadablePlugin;

QString pluginNamed(const QString &message)
{
    static const QRegularExpression quoted(QStringLiteral("platform plugin \"([^\"]*)\""));
    return quoted.match(message).captured(1);
}

[[noreturn]] void endWith(const QString &line)
{
    const QByteArray utf8 = (line + u'\n').toUtf8();
    ErrorOutput::write(utf8.constData(), std::size_t(utf8.size()));
    ::_exit(NoDisplayGuard::status);
}

QString noDisplayLine()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("chemref: нет дисплея: переменная DISPLAY не задана; запустите "
                              "программу в графическом сеансе или задайте в DISPLAY дисплей "
                              "X-сервера");
    return QStringLiteral("chemref: нет дисплея: X-сервер \"%1\" недоступен; запустите программу "
                          "в графическом сеансе или задайте в DISPLAY работающий дисплей")
            .arg(display);
}

// The X11 platform plugin says why it cannot start in its own category, the plugin loader why
// it found or loaded no plugin in its own; then the toolkit aborts, advising a reinstall.
// Works around Qt 6.4: it tells a failed start only in these English texts before its abort, so
// the guard knows the cause by the texts of Qt 6.4.2's messages. After an upgrade tst_startup
// (no display, a platform without its plugin, a plugin that cannot be loaded) fails where a
// text changed; the guard is no longer needed once the toolkit ends such a start without an
// abort and its core dump.
void duringStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool platformMessage
            = context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    if (platformMessage) {
        if (message.contains(QLatin1String("could not connect to display")))
            s_displayRefused = true;
        else if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))
                 && s_missingPlugin.isEmpty())
            s_missingPlugin = pluginNamed(message);
        else if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))
                 && message.contains(QLatin1String("even though it was found"))
                 && s_unloadablePlugin.isEmpty())
            s_unloadablePlugin = pluginNamed(message);
    }
    if (type == QtFatalMsg) {
        if (s_displayRefused)
            endWith(noDisplayLine());
        // A plugin that is there and fails to load is no lack of a display, and no reinstall of
        // this program mends it.
        if (!s_unloadablePlugin.isEmpty())
            endWith(QStringLiteral("chemref: не удалось загрузить модуль \"%1\" библиотеки Qt, "
                                   "через который программа показывает окна (не хватает памяти "
                                   "или повреждена установка Qt); программа не может быть "
                                   "запущена")
                            .arg(s_unloadablePlugin));
        // A platform whose plugin is not installed: the program has no display to show on.
        if (!s_missingPlugin.isEmpty())
            endWith(QStringLiteral("chemref: нет дисплея: для платформы \"%1\" (QT_QPA_PLATFORM) "
                                   "не установлен модуль библиотеки Qt; запустите программу в "
                                   "графическом сеансе X с заданной переменной DISPLAY")
                            .arg(s_missingPlugin));
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            endWith(noDisplayLine());
    }
    // The toolkit's own words on the failed start would only repeat the line above.
    if (platformMessage
        && (s_displayRefused || !s_missingPlugin.isEmpty() || !s_unloadablePlugin.isEmpty()))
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
