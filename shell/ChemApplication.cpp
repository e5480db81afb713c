#include "shell/ChemApplication.h"

#include "platform/WindowDestroyWatch.h"
#include "shell/ErrorReport.h"
#include "shell/ProgramWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/AccessibleFactory.h"
#include "widgets/FocusMarkStyle.h"
#include "widgets/FontBook.h"
#include "widgets/ReturnPressesButton.h"

#include <QThread>
#include <QTranslator>

ChemApplication::ChemApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("chemref"));
    setDesktopFileName(QStringLiteral("ru.school.chemref"));
    setQuitOnLastWindowClosed(false);
    // The toolkit's own texts (the menus of the text boxes and scroll bars, the buttons of the
    // error report) in Russian, whatever the desktop's language: the program is Russian
    // throughout. The catalogue is built into the program, so no file is read.
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral(":/chemref/qtbase_ru.qm")))
        installTranslator(translator);
    setStyle(new FocusMarkStyle(style()));
    // After the style: setting one reloads the desktop theme's fonts for tooltips, menus and
    // message boxes (Windows has them), which the program's own font must replace.
    FontBook::installDefaultFont();
    installEventFilter(new ReturnPressesButton(this));
    AccessibleFactory::install();
    AccessibleEvents::install();
    AccessibleFactory::add(&ProgramWindow::accessibleInterface);
    // A window destroyed by another program leaves the registry as a close from its frame does;
    // outside any event nothing else would look for the end of the program.
    WindowDestroyWatch::install([](QWidget *window) {
        if (auto *programWindow = qobject_cast<ProgramWindow *>(window)) {
            WindowRegistry::forget(programWindow);
            if (WindowRegistry::eventDepth() == 0)
                WindowRegistry::checkEnd();
        }
    });
}

bool ChemApplication::notify(QObject *receiver, QEvent *event)
{
    // The toolkit delivers some events on threads of its own; the windows live on this one.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    WindowRegistry::eventStarted();
    const bool handled = QApplication::notify(receiver, event);
    // Memory that ran out outside a click handler (a paint, a key press) is reported once the
    // event loop's own event is over, never in the middle of code that sent an event (a window
    // being built, say). Before the loop runs, the first event of the loop reports it.
    if (WindowRegistry::eventDepth() == 1 && QThread::currentThread()->loopLevel() > 0)
        ErrorReport::reportIfMemoryRanOut();
    WindowRegistry::eventFinished();
    return handled;
}
