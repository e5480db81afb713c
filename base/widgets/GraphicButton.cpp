#include "widgets/GraphicButton.h"

#include "widgets/TextFit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {
// The caption may use everything inside the bevel: the small exit buttons are 17 px high.
constexpr int bevel = 2;
} // namespace

GraphicButton::GraphicButton(QWidget *window, const char *name, const QString &caption,
                             const QRect &geometry, const QColor &background)
    : QPushButton(caption, window)
    , m_background(background)
{
    setObjectName(QString::fromUtf8(name));
    setGeometry(geometry);
}

QRect GraphicButton::captionRect() const
{
    return rect().adjusted(bevel, bevel, -bevel, -bevel);
}

void GraphicButton::setSpokenLabel(const QString &label)
{
    setSpokenName([this, label] { return label + QStringLiteral(": ") + text(); });
}

QString GraphicButton::spokenName() const
{
    if (m_spoken)
        return m_spoken();
    return accessibleName().isEmpty() ? text() : accessibleName();
}

bool GraphicButton::captionFits() const
{
    return TextFit::fitsRect(captionFont(), text(), captionRect(), flags(), this);
}

QFont GraphicButton::captionFont() const
{
    const QString caption = text();
    const QFont design = font();
    if (!m_fitValid || m_fitText != caption || m_fitSize != size() || m_fitDesign != design) {
        m_fitFont = TextFit::forRect(design, caption, captionRect(), flags(), this);
        m_fitText = caption;
        m_fitDesign = design;
        m_fitSize = size();
        m_fitValid = true;
    }
    return m_fitFont;
}

void GraphicButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush face(m_background);
    qDrawWinButton(&painter, rect(), palette(), isDown() || isChecked(), &face);

    QRect area = captionRect();
    if (isDown())
        area.translate(1, 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.setFont(captionFont());
    painter.drawText(area, flags(), text());

    if (hasFocus()) {
        // The mark goes over the bevel, where it leaves the caption free even on the small
        // exit buttons.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        focus.backgroundColor = m_background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
