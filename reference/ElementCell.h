#pragma once

#include <QWidget>

class CellEditor;
class QLineEdit;
class QStyleOptionFrame;

// One cell of the periodic table: a single-line, editable text box that reports a click.
//
// A table has 109 of them and a pupil uses a few, so a cell starts as a light widget that only
// draws itself as the desktop's style draws a line edit with its symbol. The first time it
// takes the focus (a click, Tab, its press action) it lays a real line edit over itself, which
// it keeps until the window closes, so typed text stays; from then on the line edit takes the
// focus for the cell (its focus proxy) and draws it.
class ElementCell : public QWidget
{
    Q_OBJECT

public:
    ElementCell(QWidget *window, int number);
    ~ElementCell() override;

    int number() const { return m_number; }
    QString text() const;
    void setText(const QString &text);
    bool keepsSelection() const { return m_keepsSelection; }
    void setKeepsSelection(bool keep);

    // The line edit of the cell, laid over it now if it was not yet.
    QLineEdit *lineEdit();
    // The line edit if the cell has one yet, else nullptr.
    QLineEdit *existingLineEdit() const;

    // What a click does, for the keyboard (Return, Enter) and for assistive technology (the
    // press action): the cell takes the focus, then reports the click.
    void press();

    // The arrow keys on the cell's line edit: the focus goes to the cell that the table has next
    // to this one in that direction, if there is one that can take it.
    bool goAcross(Qt::Key direction);

    // True while the cell lays its line edit over itself or readies it for the focus: what the
    // line edit tells assistive technology then is not news, the cell's own focus follows.
    bool isLayingEditor() const { return m_laying; }

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CellEditor *makeEditor();
    // The style's panel of a line edit like this cell, shared by the cells that look alike, or a
    // null pixmap where it must be drawn for the cell itself.
    QPixmap sharedPanel(const QStyleOptionFrame &panel) const;

    CellEditor *m_editor = nullptr;
    QString m_text;
    int m_number;
    bool m_keepsSelection = false;
    bool m_laying = false;
};
