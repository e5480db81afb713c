// The floor under "Запустить справочник!" → Tablica painted: the program's own welcome window and
// table, with the table built complete and drawn once before the welcome window is even shown,
// so that a click costs no work but closing the welcome window and showing the table: the click's
// delivery, the show, the window manager's map handshake and the first paint. Watched by xwatch
// exactly as the program is.

#include "reference/TablicaWindow.h"
#include "shell/ChemApplication.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"

#include <QAbstractButton>
#include <QImage>

int main(int argc, char *argv[])
{
    ChemApplication application(argc, argv);
    // The table is outside the registry here, which would see no window left after the click.
    WindowRegistry::setExitHandler([](int) {});
    auto *table = new TablicaWindow;
    QImage drawn(table->size() * table->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(table->devicePixelRatioF());
    table->render(&drawn);

    StartWindow *start = WindowRegistry::show<StartWindow>();
    auto *button = start->findChild<QAbstractButton *>(QStringLiteral("Комманда1"));
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, [table] {
        WindowRegistry::close<StartWindow>();
        table->show();
        table->raise();
        table->activateWindow();
    });
    return application.exec();
}
