#include "widgets/TextFit.h"

#include "widgets/LineEditLook.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <cmath>

namespace {

QFont sized(const QFont &design, qreal points)
{
    QFont font = design;
    font.setPointSizeF(points);
    return font;
}

// What the size a text fits a line edit in depends on.
struct FitKey
{
    QStringList families;
    qreal points;
    int weight;
    bool italic;
    QString text;
    QSize area;
    int dpi;
    bool operator==(const FitKey &) const = default;
};

size_t qHash(const FitKey &key, size_t basis = 0)
{
    return qHashMulti(basis, key.families, key.points, key.weight, key.italic, key.text,
                      key.area.width(), key.area.height(), key.dpi);
}

} // namespace

QFont TextFit::largest(const QFont &design, const std::function<bool(const QFont &)> &fits,
                       qreal guess)
{
    const qreal top = design.pointSizeF();
    if (top <= 0 || fits(design))
        return design;
    // From the guess, down until it fits, then up as long as the next step still does: two or
    // three measurements for a good guess instead of one per step.
    qreal points = qBound(qreal(1), std::floor(qMin(guess, top - step) / step) * step, top - step);
    while (points > 1 && !fits(sized(design, points)))
        points -= step;
    while (points + step < top && fits(sized(design, points + step)))
        points += step;
    return sized(design, points);
}

bool TextFit::fitsRect(const QFont &font, const QString &text, const QRect &area, int flags,
                       const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    if (!(flags & Qt::TextWordWrap))
        flags |= Qt::TextSingleLine;
    const QRectF needed = metrics.boundingRect(QRectF(area), flags, text);
    // A fraction of a pixel over is drawn into the same pixel.
    return needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5;
}

QFont TextFit::forRect(const QFont &design, const QString &text, const QRect &area, int flags,
                       const QPaintDevice *device)
{
    return largest(design,
                   [&](const QFont &font) { return fitsRect(font, text, area, flags, device); });
}

QRect TextFit::lineEditTextArea(const QWidget &edit)
{
    const auto *line = qobject_cast<const QLineEdit *>(&edit);
    const QStyleOptionFrame panel = LineEditLook::panel(edit, !line || line->hasFrame());
    QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &edit);
    if (line)
        area = area.marginsRemoved(line->textMargins());
    return area.adjusted(LineEditLook::margin, 0, -LineEditLook::margin, 0);
}

int TextFit::lineEditOverflow(const QWidget &edit, const QFont &font, const QString &text)
{
    // QLineEdit scrolls its text once the advance, rounded, plus one pixel for the caret is
    // wider than its line. A glyph's overhang may also reach past the advance into the margin,
    // but not into the frame.
    const QFontMetricsF metrics(font, &edit);
    const QRect area = lineEditTextArea(edit);
    // Shaping the text is most of a measurement: once.
    const qreal advance = metrics.horizontalAdvance(text);
    const int used = qRound(advance) + 1;
    // The ink's ends from the bearings of the first and the last glyph: far cheaper than the
    // text's tight bounding box, and the same for the one-line symbols of the table.
    qreal inkOver = 0;
    if (!text.isEmpty()) {
        const qreal inkLeft = metrics.leftBearing(text.front());
        const qreal inkRight = advance - metrics.rightBearing(text.back());
        inkOver = qMax(-LineEditLook::margin - inkLeft,
                       inkRight - (area.width() + LineEditLook::margin));
    }
    const int wide = qMax(used - area.width(), int(std::ceil(inkOver)));
    const int high = QFontMetrics(font, &edit).height() - area.height();
    return qMax(0, qMax(wide, high));
}

QFont TextFit::forLineEdit(const QWidget &edit, const QFont &design, const QString &text)
{
    // The table is built anew each time it opens, with the same symbols in the same boxes: a
    // size, once found, holds while the program runs (the installed faces do not change), and
    // measuring it again would be most of building a table the second time.
    const QRect area = lineEditTextArea(edit);
    const FitKey key{design.families(), design.pointSizeF(), design.weight(), design.italic(), text,
                     area.size(),       edit.logicalDpiY()};
    static QHash<FitKey, qreal> found;
    if (const auto known = found.constFind(key); known != found.cend())
        return sized(design, *known);
    const int over = lineEditOverflow(edit, design, text);
    if (over == 0) {
        found.insert(key, design.pointSizeF());
        return design;
    }
    // Widths go nearly in proportion to the size: the first guess is the design's size scaled
    // by the room there is over the room the text takes. The design's size is measured already.
    const int room = area.width();
    const QFont fitted = largest(
            design,
            [&](const QFont &font) {
                return font.pointSizeF() != design.pointSizeF()
                        && lineEditOverflow(edit, font, text) == 0;
            },
            design.pointSizeF() * room / qMax(1, room + over));
    found.insert(key, fitted.pointSizeF());
    return fitted;
}

int TextFit::plainTextOverflow(const QPlainTextEdit &box, const QFont &font, const QString &line)
{
    // The document wraps at the viewport's width less its margin on either side; with the
    // scroll bars off the viewport is the box inside its frame.
    const qreal margin = box.document()->documentMargin();
    const QRect inside = box.contentsRect();
    const QFontMetricsF metrics(font, &box);
    const qreal wide = metrics.horizontalAdvance(line) - (inside.width() - 2 * margin);
    const qreal high = metrics.lineSpacing() - (inside.height() - 2 * margin);
    return qMax(0, int(std::ceil(qMax(wide, high))));
}

QFont TextFit::forPlainTextLine(const QPlainTextEdit &box, const QFont &design, const QString &line)
{
    return largest(design,
                   [&](const QFont &font) { return plainTextOverflow(box, font, line) == 0; });
}
