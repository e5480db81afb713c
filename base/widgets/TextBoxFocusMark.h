#pragma once

#include <QFocusFrame>

class QAbstractScrollArea;

// The focus mark of a multi-line text box. The box's frame is one pixel wide and the text area
// covers everything inside it, so the mark is drawn by this see-through layer on top of the
// whole box, which takes no input and shows nothing while the box has no focus. As a focus
// frame it is no control of its own to assistive technology.
class TextBoxFocusMark : public QFocusFrame
{
    Q_OBJECT

public:
    explicit TextBoxFocusMark(QAbstractScrollArea *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractScrollArea *m_box;
};
