#pragma once

#include <QProxyStyle>

// The desktop's own style, with a focus mark that a pupil who uses the keyboard sees at once:
// a solid frame, black or white, whichever stands out more against the control's own colour,
// drawn from the first show of a window on rather than only after the first Tab. A control
// without the focus looks exactly as the desktop's style draws it.
class FocusMarkStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FocusMarkStyle(QStyle *base);

    static constexpr int markWidth = 2;

    // The contrast ratio of two colours as the web accessibility guidelines define it, 1 to 21.
    static double contrast(const QColor &a, const QColor &b);
    // Black or white, whichever has the higher contrast against the background.
    static QColor markColour(const QColor &background);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // The multi-line text boxes get their mark from a layer of their own.
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;

    // The mark along the inside of rect.
    static void drawMark(QPainter *painter, const QRect &rect, const QColor &background);
};
