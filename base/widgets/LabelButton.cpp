#include "widgets/LabelButton.h"

LabelButton::LabelButton(const QString &caption, const QString &spoken, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAccessibleName(spoken);
}
