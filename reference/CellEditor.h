#pragma once

#include <QLineEdit>

class ElementCell;

// The line edit a cell of the periodic table becomes once the pupil uses it: laid over the whole
// cell, it takes the focus, the caret, typing, selection and the menu for the cell, reports a
// click (a left release inside after a press in it) and a Return or Enter as the cell's press.
// It hides its selection when the focus leaves, also for another window; cell 1 keeps it shown.
// Up and Down go to the cell above or below; Left and Right move the caret and, where it cannot
// go further, to the cell beside.
class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellEditor(ElementCell *cell);

    // Input for a text box: mouse, keys, an input method, the context menu, drag and drop.
    static bool isInput(const QEvent *event);
    // Input that the cell received, handled as if it had come here; false for input that this
    // editor has seen and passed on to the cell as not its own (an ignored key, say).
    bool takeOver(QEvent *event);

    // True while the editor takes the focus, whose telling includes the selection and caret that
    // a line edit sets then, and while it gives the focus up, dropping its selection (and, in
    // cell 1, putting it back): assistive technology need not hear of those.
    bool isQuiet() const { return m_quiet; }

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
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

    ElementCell *m_cell;
    // The input this editor left unhandled just now; the toolkit offers it to the cell next.
    const QEvent *m_passedOn = nullptr;
    bool m_pressed = false;
    bool m_quiet = false;
    // The selection hidden while another window has the focus.
    Selection m_hidden;
};
