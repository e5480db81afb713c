#include "TestSupport.h"

#include "quiz/MenuWindow.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <algorithm>

namespace TestSupport {

QList<Report> &reports()
{
    static QList<Report> list;
    return list;
}

QList<int> &exitStatuses()
{
    static QList<int> list;
    return list;
}

void install()
{
    WindowRegistry::setExitHandler([](int status) { exitStatuses().append(status); });
    ErrorReport::setPresenter([](const QString &caption, const QString &text) {
        reports().append({caption, text, openWindows()});
    });
}

void reset()
{
    WindowRegistry::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reports().clear();
    exitStatuses().clear();
}

bool ended()
{
    return WindowRegistry::hasEnded();
}

int endStatus()
{
    return WindowRegistry::endStatus();
}

QStringList openWindows()
{
    QStringList names;
    for (int i = 0; i < windowCount; ++i) {
        if (ProgramWindow *w = WindowRegistry::instance(WindowId(i)); w && w->isVisible())
            names << w->objectName();
    }
    std::sort(names.begin(), names.end());
    return names;
}

QStringList existingWindows()
{
    QStringList names;
    for (int i = 0; i < windowCount; ++i) {
        if (ProgramWindow *w = WindowRegistry::instance(WindowId(i)))
            names << w->objectName();
    }
    std::sort(names.begin(), names.end());
    return names;
}

ProgramWindow *windowNamed(const QString &name)
{
    for (int i = 0; i < windowCount; ++i) {
        if (ProgramWindow *w = WindowRegistry::instance(WindowId(i)); w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

ProgramWindow *createNamed(const QString &name)
{
    if (name == QLatin1String("start"))
        return WindowRegistry::window<StartWindow>();
    if (name == QLatin1String("Help"))
        return WindowRegistry::window<HelpWindow>();
    if (name == QLatin1String("Tablica"))
        return WindowRegistry::window<TablicaWindow>();
    if (name == QLatin1String("Element"))
        return WindowRegistry::window<ElementWindow>();
    if (name == QLatin1String("Menu"))
        return WindowRegistry::window<MenuWindow>();
    if (name == QLatin1String("Test"))
        return WindowRegistry::window<TestWindow>();
    if (name == QLatin1String("result"))
        return WindowRegistry::window<ResultWindow>();
    return nullptr;
}

QWidget *focusedControl(QWidget *window)
{
    QWidget *focused = window->focusWidget();
    QWidget *owner = focused ? focused->parentWidget() : nullptr;
    return owner && owner->focusProxy() == focused ? owner : focused;
}

void click(QWidget *control)
{
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

ElementWindow *clickCell(int number)
{
    TablicaWindow *table = WindowRegistry::find<TablicaWindow>();
    if (!table || !table->isVisible()) {
        qWarning("no table to click on");
        return nullptr;
    }
    TestSupport::click(table->cell(number));
    return WindowRegistry::find<ElementWindow>();
}

QByteArray missingForX11(std::initializer_list<const char *> tools)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "needs the xcb platform with a window manager (run under xvfb-run), not "
                + QGuiApplication::platformName().toUtf8();
    QByteArray missing;
    for (const char *tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing += QByteArray(missing.isEmpty() ? "" : ", ") + tool;
    }
    return missing.isEmpty() ? missing : "needs the tools " + missing;
}

void failWithEscapedError(const std::exception &error)
{
    const QByteArray message = QByteArrayLiteral("error escaped the test: ") + error.what();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

} // namespace TestSupport
