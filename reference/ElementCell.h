#pragma once

#include <QLineEdit>

// One cell of the periodic table: a single-line, editable text box that reports a click (a left
// release inside after a press in it) and takes Return or Enter as its press. It hides its
// selection when the focus leaves for another window; cell 1 keeps it shown. Up and Down go to
// the cell above or below; Left and Right move the caret and, where it cannot go further, to the
// cell beside.
class ElementCell : public QLineEdit
{
    Q_OBJECT

public:
    ElementCell(QWidget *window, int number);

    int number() const { return m_number; }
    bool keepsSelection() const { return m_keepsSelection; }
    void setKeepsSelection(bool keep);

    // What a click does, for the keyboard (Return, Enter) and for assistive technology (the
    // press action): the cell takes the focus, then reports the click.
    void press();

    // The arrow keys on the cell: the focus goes to the cell that the table has next to this one
    // in that direction, if there is one that can take it.
    bool goAcross(Qt::Key direction);

    // True while the cell takes or gives up the focus: the caret and selection that a line edit
    // sets then are told with the focus, and those of the cell being left are no one's news.
    bool isQuiet() const { return m_quiet; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Selection
    {
        int start = -1;
        int length = 0;
        bool cursorAtStart = false;
    };
    Selection selection() const;
    void select(const Selection &selection);

    int m_number;
    bool m_keepsSelection = false;
    bool m_pressed = false;
    bool m_quiet = false;
    // The selection hidden while another window has the focus.
    Selection m_hidden;
};
