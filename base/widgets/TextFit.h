#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class QPaintDevice;
class QPlainTextEdit;

// The size a text is drawn in. The windows were laid out for their named faces; a substitute
// face that is wider would cut a text at its control's edge, scroll it or wrap it onto a line
// that is not there. A text keeps its design font when it fits the control's content area in the
// face actually used; otherwise it gets the largest size below the design's, in steps of a
// quarter point, at which it fits. Face and weight never change.
class TextFit
{
public:
    static constexpr qreal step = 0.25;

    // The design font, or the largest smaller size for which fits() holds. fits() is asked about
    // the design font first, so a text that fits costs one measurement; the search for a smaller
    // size starts at the guess.
    static QFont largest(const QFont &design, const std::function<bool(const QFont &)> &fits,
                         qreal guess = 1e9);

    // A text in a rectangle, drawn with QPainter::drawText and the given flags: all of it inside.
    // Without Qt::TextWordWrap it must stay on one line.
    static bool fitsRect(const QFont &font, const QString &text, const QRect &area, int flags,
                         const QPaintDevice *device);
    static QFont forRect(const QFont &design, const QString &text, const QRect &area, int flags,
                         const QPaintDevice *device);

    // A line edit's text: the edit shows all of it without scrolling, as QLineEdit lays it out
    // (inside its frame, text margins and its own margin of two pixels a side), and no glyph
    // reaches into the frame. edit is a QLineEdit, or a widget drawn as one with a frame and
    // no text margins (a table cell).
    static QRect lineEditTextArea(const QWidget &edit);
    static int lineEditOverflow(const QWidget &edit, const QFont &font, const QString &text);
    static QFont forLineEdit(const QWidget &edit, const QFont &design, const QString &text);

    // One paragraph of a multi-line text box on a single line, and within the box's height.
    static int plainTextOverflow(const QPlainTextEdit &box, const QFont &font, const QString &line);
    static QFont forPlainTextLine(const QPlainTextEdit &box, const QFont &design,
                                  const QString &line);
};
