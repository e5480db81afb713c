#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <functional>

// A push button drawn in its own background colour, its caption centred and wrapped onto
// further lines when it is wider than the button. Every coloured button of the program is one.
// A caption that does not fit in the button's font, because the face used is wider than the one
// the window was designed for, is drawn in the largest smaller size that fits (TextFit).
class GraphicButton : public QPushButton
{
    Q_OBJECT

public:
    GraphicButton(QWidget *window, const char *name, const QString &caption, const QRect &geometry,
                  const QColor &background);

    QColor backgroundColor() const { return m_background; }

    // Where the caption is drawn, and whether all of it fits there.
    QRect captionRect() const;
    bool captionFits() const;

    // The font the caption is drawn in: the button's own, or a smaller size of it when the
    // caption would not fit. It follows every new caption, font and size.
    QFont captionFont() const;

    // A field that shows one value keeps it on one line; other captions wrap.
    void setSingleLine(bool single)
    {
        m_singleLine = single;
        m_fitValid = false;
    }
    bool singleLine() const { return m_singleLine; }
    int flags() const { return m_singleLine ? singleLineFlags : captionFlags; }

    static constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap;
    static constexpr int singleLineFlags = Qt::AlignCenter | Qt::TextSingleLine;

    // What a screen reader hears for the button, asked afresh each time, for buttons whose
    // caption alone says too little (a bare value such as "55.845"). Without one the button is
    // heard by its accessible name, else by its caption.
    using SpokenName = std::function<QString()>;
    void setSpokenName(SpokenName spoken) { m_spoken = std::move(spoken); }
    // Spoken as "label: caption", the caption read at the time.
    void setSpokenLabel(const QString &label);
    QString spokenName() const;

    // A button without a click action serves as a label: it takes the focus and shows a press as
    // any button does, and assistive technology presents it as a label, with no press action.
    void setServesAsLabel(bool label) { m_label = label; }
    bool servesAsLabel() const { return m_label; }
    // The control that labels this one for assistive technology, heard before the button's own
    // name (the question before each of its answers).
    void setLabelledBy(QWidget *label) { m_labelledBy = label; }
    QWidget *labelledBy() const { return m_labelledBy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    SpokenName m_spoken;
    QPointer<QWidget> m_labelledBy;
    bool m_singleLine = false;
    bool m_label = false;
    // The last fit, kept until the caption, the font or the size changes: a button is painted
    // far more often than its caption changes.
    mutable QString m_fitText;
    mutable QFont m_fitDesign;
    mutable QSize m_fitSize;
    mutable QFont m_fitFont;
    mutable bool m_fitValid = false;
};
