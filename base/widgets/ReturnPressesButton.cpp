#include "widgets/ReturnPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !button->isEnabled() || !button->hasFocus())
        return false;
    // A held key repeats; one press is one click, as with Space.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
