#pragma once

#include <QPushButton>

// A standard push button that serves as a label (the table's group headers and period numbers):
// it has no click action, takes the focus and shows a press as any push button does, and
// assistive technology presents it as a label, heard by its spoken name.
class LabelButton : public QPushButton
{
    Q_OBJECT

public:
    LabelButton(const QString &caption, const QString &spoken, QWidget *parent);
};
