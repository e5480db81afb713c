#include "reference/CellEditor.h"

#include "reference/ElementCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

CellEditor::CellEditor(ElementCell *cell)
    : QLineEdit(cell)
    , m_cell(cell)
{
    // The cell's own name stays the cell's: tests, the model and screen readers find the cell.
    setObjectName(QStringLiteral("editor"));
    setGeometry(cell->rect());
    setText(cell->text());
    setCursorPosition(0);
    // A line edit sets the I-beam for itself; the cell decides, and shows its own tooltip.
    unsetCursor();
    // The cell's colours as the line edit's own: the Windows style paints the background of a
    // line edit from its own palette only and draws an inherited one white.
    setPalette(cell->palette());
}

bool CellEditor::isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool CellEditor::event(QEvent *event)
{
    // Whatever this editor passed on before has reached the cell by now.
    m_passedOn = nullptr;
    const bool handled = QLineEdit::event(event);
    if (isInput(event) && !(handled && event->isAccepted()))
        m_passedOn = event;
    return handled;
}

bool CellEditor::takeOver(QEvent *input)
{
    if (input == m_passedOn) {
        m_passedOn = nullptr;
        return false;
    }
    const bool handled = event(input);
    // Not passed on by the toolkit: the cell has it already.
    m_passedOn = nullptr;
    return handled;
}

void CellEditor::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const auto key = Qt::Key(event->key());
        const bool across = key == Qt::Key_Up || key == Qt::Key_Down
                || (key == Qt::Key_Left && cursorPosition() == 0)
                || (key == Qt::Key_Right && cursorPosition() == text().size());
        if (across && m_cell->goAcross(key)) {
            event->accept();
            return;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A line edit only reports the key and leaves the text as it is; the card opens on top.
    QLineEdit::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat())
        m_cell->press();
}

void CellEditor::mousePressEvent(QMouseEvent *event)
{
    // The line edit puts the caret at the click first.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void CellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

CellEditor::Selection CellEditor::selection() const
{
    Selection current;
    if (hasSelectedText()) {
        current.start = selectionStart();
        current.length = int(selectedText().length());
        current.cursorAtStart = cursorPosition() == current.start;
    }
    return current;
}

void CellEditor::select(const Selection &s)
{
    if (s.start < 0 || s.length <= 0 || s.start + s.length > text().length())
        return;
    if (s.cursorAtStart)
        setSelection(s.start + s.length, -s.length);
    else
        setSelection(s.start, s.length);
}

void CellEditor::focusOutEvent(QFocusEvent *event)
{
    // What the cell being left drops (or drops and puts back) is no one's news.
    // Works around Orca 43: it says a selection dropped by the text it is leaving ("Text
    // unselected") before the cell that takes the focus. Whether it still does: this editor loud
    // here, and check-orca.py's 20 moves from cell to cell.
    const QScopedValueRollback quiet(m_quiet, true);
    const Selection before = selection();
    // QLineEdit drops the selection when the focus moves within the window, but goes on showing
    // it when another window takes the focus.
    QLineEdit::focusOutEvent(event);
    if (m_cell->keepsSelection()) {
        select(before);
        return;
    }
    if (event->reason() == Qt::ActiveWindowFocusReason && before.length > 0) {
        // Out of sight until the window has the focus back.
        m_hidden = before;
        deselect();
    }
}

void CellEditor::focusInEvent(QFocusEvent *event)
{
    // The selection and caret set now, the selection hidden while another window had the focus
    // included, are told with the focus that follows: heard once, with the cell.
    const QScopedValueRollback quiet(m_quiet, true);
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason)
        select(m_hidden);
    m_hidden = Selection();
}
