#pragma once

#include <QAccessibleWidget>

class GraphicButton;

// What assistive technology sees of a graphical push button: a push button with a press
// action, heard by its spoken name (a label with the caption, for the buttons that show a bare
// value), which follows every change of the caption.
class GraphicButtonAccessible : public QAccessibleWidget
{
public:
    explicit GraphicButtonAccessible(GraphicButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    GraphicButton *button() const;
};
