#include "platform/ProcessSetup.h"

#include "platform/ErrorOutput.h"
#include "platform/NoDisplayGuard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cctype>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works around Qt 6.4: it asks at its start for a file in the user's runtime folder, and
// creates the folder (under TMPDIR) when XDG_RUNTIME_DIR names none that it takes; no_io_bare
// (no runtime folder) shows whether this is still needed, with moveFoldersAway() left out. The
// program needs no such folder, and it starts no other program that would: the question gets an
// answer that creates nothing, for the whole run, so that the environment is never changed once the
// toolkit's threads read it.
bool s_foldersMoved = false;

// A folder that the toolkit takes as it is: the user's own, and only the user's.
bool runtimeFolderUsable()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status;
    return !folder.isEmpty() && ::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode)
            && status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

void moveFoldersAway()
{
    if (runtimeFolderUsable())
        return;
    qunsetenv("XDG_RUNTIME_DIR");
    // A file for a folder: nothing can be made below it, so the toolkit makes nothing and finds
    // nothing.
    qputenv("TMPDIR", "/dev/null");
    s_foldersMoved = true;
}

// fontconfig writes a cache for every font folder that has no valid one when it reads the fonts;
// the user's own folder (~/.fonts, ~/.local/share/fonts) often has none. When every folder has
// its cache, the fonts are read from them and nothing is written. When one of the user's folders
// has none, the program leaves the user's folders out rather than write: it then draws with the
// system's faces only, which is what it is designed for, and a pupil loses at most a face
// installed for himself alone until his desktop has made its cache. The system's folders are
// the system's to keep up to date; a user cannot write there.
bool everyFolderCached(FcConfig *config, const FcChar8 *folder)
{
    struct stat status;
    if (::stat(reinterpret_cast<const char *>(folder), &status) != 0 || !S_ISDIR(status.st_mode))
        return true; // nothing to read, nothing to write
    FcCache *cache = FcDirCacheLoad(folder, config, nullptr);
    if (!cache)
        return false;
    bool cached = true;
    for (int i = 0; cached && i < FcCacheNumSubdir(cache); ++i)
        cached = everyFolderCached(config, FcCacheSubdir(cache, i));
    FcDirCacheUnload(cache);
    return cached;
}

bool everyFolderCached(FcConfig *config)
{
    FcStrList *folders = FcConfigGetFontDirs(config);
    if (!folders)
        return true;
    bool cached = true;
    while (const FcChar8 *folder = FcStrListNext(folders)) {
        if (!everyFolderCached(config, folder)) {
            cached = false;
            break;
        }
    }
    FcStrListDone(folders);
    return cached;
}

void readFontsWithoutWriting()
{
    // The toolkit reads what it finds set up here and sets up nothing of its own.
    FcConfig *config = FcInitLoadConfig();
    if (config && !everyFolderCached(config)) {
        FcConfigDestroy(config);
        FcConfigEnableHome(FcFalse);
        config = FcInitLoadConfig();
    }
    if (!config)
        return;
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

// Works around Qt 6.4: it hands its window titles to Xlib in UTF-8 as text of the locale; Xlib
// turns them into the old title property by the locale's encoding, and garbles them in any
// other. Still needed while tst_x11_outside's titles in the C and KOI8-R locales come out
// garbled with useUtf8Characters() left out. So the
// character type alone is UTF-8, which the toolkit works in anyway; the lines on standard error
// keep the encoding the program was started in (ErrorOutput has taken it already). The toolkit
// sets the locale from the environment as it starts, so the environment says it: the locale is
// never changed once its threads run.
void useUtf8Characters()
{
    const char *encoding = nl_langinfo(CODESET);
    if (encoding && std::strcmp(encoding, "UTF-8") == 0)
        return;
    const char *utf8 = "C.UTF-8";
    if (locale_t probe = ::newlocale(LC_CTYPE_MASK, utf8, locale_t(0)))
        ::freelocale(probe);
    else
        return;
    // LC_ALL would override the character type: it becomes each of the other categories.
    if (const char *all = std::getenv("LC_ALL"); all && *all) {
        const QByteArray value(all);
        for (const char *category :
             {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER",
              "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            ::setenv(category, value.constData(), 1);
        ::unsetenv("LC_ALL");
    }
    ::setenv("LC_CTYPE", utf8, 1);
    std::setlocale(LC_ALL, "");
}

// Watches the toolkit's messages for as long as the program runs.
QtMessageHandler s_previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Works around Qt 6.4: it waits for threads it starts (the session bus's, the X11 events'),
    // and would wait without end for one that never ran; only its English warning tells of it.
    // tst_x11_outside (no thread to be had) fails after an upgrade where the text changed, and
    // shows whether this is still needed: with it left out, a start without threads must still
    // end by itself.
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        ErrorOutput::write(
                "chemref: система не дала программе создать поток (исчерпан предел числа "
                "процессов пользователя или память); закройте лишние программы и "
                "запустите её снова\n");
        ::_exit(NoDisplayGuard::status);
    }
    // The X server has gone, or closed the program's connection (another program killed it as
    // a client): the toolkit says so in English and exits. The program says it in its own words
    // and ends with the status of a missing display; nothing can be shown any more.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        ErrorOutput::write("chemref: потеряно соединение с дисплеем (X-сервер завершился или "
                           "закрыл соединение); программа закрыта\n");
        ::_exit(NoDisplayGuard::status);
    }
    // Its words on the runtime folder that was kept from it.
    if (s_foldersMoved && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

} // namespace

void ProcessSetup::beforeToolkit()
{
    // A diagnostic that cannot be written is lost; the program goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // A core file would be a file the program writes, in whatever folder it was started from.
    rlimit core{};
    if (::getrlimit(RLIMIT_CORE, &core) == 0) {
        core.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &core);
    }
    std::setlocale(LC_ALL, "");
    ErrorOutput::setUp();
    useUtf8Characters();
    moveFoldersAway();
    readFontsWithoutWriting();
    s_previousHandler = qInstallMessageHandler(watchMessages);
}
