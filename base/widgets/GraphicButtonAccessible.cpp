#include "widgets/GraphicButtonAccessible.h"

#include "widgets/GraphicButton.h"

GraphicButtonAccessible::GraphicButtonAccessible(GraphicButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

GraphicButton *GraphicButtonAccessible::button() const
{
    return static_cast<GraphicButton *>(widget());
}

QString GraphicButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return button()->spokenName();
    return QAccessibleWidget::text(t);
}

QAccessible::State GraphicButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isDown())
        s.pressed = true;
    return s;
}

QStringList GraphicButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void GraphicButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled()) {
        // As a click with the pointer: the button takes the focus, where the screen reader then
        // hears what the click changed.
        button()->setFocus(Qt::OtherFocusReason);
        button()->click();
    } else
        QAccessibleWidget::doAction(actionName);
}
