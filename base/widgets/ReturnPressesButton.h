#pragma once

#include <QObject>

// Return and Enter press the focused push button, as Space does; pupils expect it from the
// desktops they know. Installed on the application, so it covers every button of every window.
// Text boxes and table cells keep their own handling of the key.
class ReturnPressesButton : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
