#pragma once

#include <QAccessibleWidget>

class GraphicButton;

// What assistive technology sees of a graphical push button: a push button with a press
// action, or a label for a button that serves as one, heard by its spoken name (a label with the
// caption, for the buttons that show a bare value), which follows every change of the caption,
// and labelled by the control the button names as its label.
class GraphicButtonAccessible : public QAccessibleWidget
{
public:
    explicit GraphicButtonAccessible(GraphicButton *button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    GraphicButton *button() const;
};
