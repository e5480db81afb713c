#include "widgets/LineEditLook.h"

#include <QStyle>
#include <QWidget>

QStyleOptionFrame LineEditLook::panel(const QWidget &edit, bool framed)
{
    QStyleOptionFrame panel;
    panel.initFrom(&edit);
    panel.lineWidth
            = framed ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    return panel;
}
