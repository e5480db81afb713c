#include "widgets/FocusMarkStyle.h"

#include "widgets/TextBoxFocusMark.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace {

// The relative luminance of an sRGB colour (WCAG 2.x).
double luminance(const QColor &colour)
{
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
}

} // namespace

FocusMarkStyle::FocusMarkStyle(QStyle *base)
    : QProxyStyle(base)
{ }

double FocusMarkStyle::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkStyle::markColour(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(black, background) >= contrast(white, background) ? black : white;
}

void FocusMarkStyle::drawMark(QPainter *painter, const QRect &rect, const QColor &background)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = markColour(background);
    const QRect outer = rect;
    const QRect inner = rect.adjusted(markWidth, markWidth, -markWidth, -markWidth);
    // Four bars rather than a pen, so that the frame covers whole pixels at every scale.
    painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), markWidth), colour);
    painter->fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), markWidth), colour);
    painter->fillRect(QRect(outer.left(), inner.top(), markWidth, inner.height()), colour);
    painter->fillRect(QRect(inner.right() + 1, inner.top(), markWidth, inner.height()), colour);
    painter->restore();
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect: {
        // Styles draw this mark only once the keyboard has been used in the window, and then
        // faintly; a button gets it along its edge, where it leaves the caption free.
        const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
        const QColor background = focus && focus->backgroundColor.isValid()
                ? focus->backgroundColor
                : option->palette.color(QPalette::Button);
        const QRect rect
                = qobject_cast<const QAbstractButton *>(widget) ? widget->rect() : option->rect;
        drawMark(painter, rect, background);
        return;
    }
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state & State_HasFocus)
            drawMark(painter, option->rect, option->palette.color(QPalette::Base));
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // A standard push button: some styles draw its focus in the bevel, not as a focus frame.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawMark(painter, option->rect, option->palette.color(QPalette::Button));
}

void FocusMarkStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    auto *box = qobject_cast<QAbstractScrollArea *>(widget);
    if (box && box->focusPolicy() != Qt::NoFocus
        && !box->findChild<TextBoxFocusMark *>(QString(), Qt::FindDirectChildrenOnly))
        new TextBoxFocusMark(box);
}

void FocusMarkStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QAbstractScrollArea *>(widget))
        delete widget->findChild<TextBoxFocusMark *>(QString(), Qt::FindDirectChildrenOnly);
    QProxyStyle::unpolish(widget);
}
