#include "widgets/GraphicButtonAccessible.h"

#include "widgets/GraphicButton.h"

GraphicButtonAccessible::GraphicButtonAccessible(GraphicButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

GraphicButton *GraphicButtonAccessible::button() const
{
    return static_cast<GraphicButton *>(widget());
}

QAccessible::Role GraphicButtonAccessible::role() const
{
    return button()->servesAsLabel() ? QAccessible::StaticText : QAccessible::Button;
}

QString GraphicButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return button()->spokenName();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
GraphicButtonAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // As the toolkit gives a line edit its label: the pair names the label.
    if (match & QAccessible::Label)
        if (QWidget *label = button()->labelledBy())
            if (QAccessibleInterface *labelling = QAccessible::queryAccessibleInterface(label))
                found.append({labelling, QAccessible::Label});
    return found;
}

QAccessible::State GraphicButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isDown() && !button()->servesAsLabel())
        s.pressed = true;
    return s;
}

QStringList GraphicButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled() && !button()->servesAsLabel())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void GraphicButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled() && !button()->servesAsLabel()) {
        // As a click with the pointer: the button takes the focus, where the screen reader then
        // hears what the click changed.
        button()->setFocus(Qt::OtherFocusReason);
        button()->click();
    } else
        QAccessibleWidget::doAction(actionName);
}
