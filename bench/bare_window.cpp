// The yardstick for the start-up: a bare Qt Widgets program that shows one empty top-level
// window of the welcome window's client size and place, the way the program shows its windows.
// Built with BARE_CAPTION it also shows one push button with a caption, in the place of the
// welcome window's first button: the same start-up plus Qt's font set-up and one text drawn.
// Built with BARE_SECOND as well, a click on that button closes the window and shows a second one
// of the table's size and place, with one captioned button: what any Qt program pays for the
// click that opens its next window.
#include <QApplication>
#include <QWidget>
#ifdef BARE_CAPTION
#    include <QPushButton>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(233, 206, 312, 201);
#ifdef BARE_CAPTION
    auto *button = new QPushButton(QStringLiteral("Запустить справочник!"), &window);
    button->setGeometry(8, 8, 297, 41);
#endif
#ifdef BARE_SECOND
    QWidget second;
    second.setGeometry(4, 30, 760, 440);
    auto *caption = new QPushButton(QStringLiteral("Выход"), &second);
    caption->setGeometry(8, 400, 120, 32);
    QObject::connect(button, &QPushButton::clicked, [&] {
        window.close();
        second.show();
        second.raise();
        second.activateWindow();
    });
#endif
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
