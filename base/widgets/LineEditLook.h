#pragma once

#include <QStyleOptionFrame>

class QWidget;

// How QLineEdit lays itself out, for what must agree with it to the pixel: a widget drawn as a
// line edit (a table cell not used yet) and the measuring of a text that must fit one.
class LineEditLook
{
public:
    // QLineEdit keeps this margin inside its contents on the left and on the right.
    static constexpr int margin = 2;

    // The style option QLineEdit draws its panel with, and from which the style gives its
    // contents (SE_LineEditContents): sunken, the style's frame width, or none when not framed.
    static QStyleOptionFrame panel(const QWidget &edit, bool framed = true);
};
