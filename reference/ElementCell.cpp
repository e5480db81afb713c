#include "reference/ElementCell.h"

#include "reference/ElementCellAccessible.h"
#include "reference/TablicaWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

ElementCell::ElementCell(QWidget *window, int number)
    : QLineEdit(window)
    , m_number(number)
{
    // Assistive technology asks about a cell only once there is one.
    static const bool accessibleInstalled = (ElementCellAccessible::install(), true);
    (void)accessibleInstalled;
    setObjectName(QStringLiteral("q%1").arg(number));
}

void ElementCell::setKeepsSelection(bool keep)
{
    m_keepsSelection = keep;
    if (keep) {
        // The selection keeps its active colours while the focus is elsewhere.
        QPalette colours = palette();
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Highlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(colours);
    }
}

bool ElementCell::goAcross(Qt::Key direction)
{
    auto *table = qobject_cast<TablicaWindow *>(window());
    if (!table)
        return false;
    const int next = TablicaWindow::neighbour(m_number, direction);
    if (next == 0)
        return false;
    // As Tab arrives: the symbol selected, ready to be read or typed over, the caret at its end;
    // from the right at its start, so that the next Left goes on at once, as the next Right
    // does. That is set up before the focus, which tells it.
    ElementCell *target = table->cell(next);
    if (direction == Qt::Key_Left) {
        const QScopedValueRollback quiet(target->m_quiet, true);
        target->setSelection(int(target->text().size()), -int(target->text().size()));
    }
    target->setFocus(Qt::TabFocusReason);
    return true;
}

void ElementCell::press()
{
    setFocus(Qt::OtherFocusReason);
    emit clicked();
}

void ElementCell::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const auto key = Qt::Key(event->key());
        const bool across = key == Qt::Key_Up || key == Qt::Key_Down
                || (key == Qt::Key_Left && cursorPosition() == 0)
                || (key == Qt::Key_Right && cursorPosition() == text().size());
        if (across && goAcross(key)) {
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
        press();
}

void ElementCell::mousePressEvent(QMouseEvent *event)
{
    // The line edit puts the caret at the click first.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void ElementCell::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

ElementCell::Selection ElementCell::selection() const
{
    Selection current;
    if (hasSelectedText()) {
        current.start = selectionStart();
        current.length = int(selectedText().length());
        current.cursorAtStart = cursorPosition() == current.start;
    }
    return current;
}

void ElementCell::select(const Selection &s)
{
    if (s.start < 0 || s.length <= 0 || s.start + s.length > text().length())
        return;
    if (s.cursorAtStart)
        setSelection(s.start + s.length, -s.length);
    else
        setSelection(s.start, s.length);
}

void ElementCell::focusOutEvent(QFocusEvent *event)
{
    // What the cell being left drops or puts back is not told: a screen reader would say it
    // ("Text unselected") before the cell that takes the focus.
    const QScopedValueRollback quiet(m_quiet, true);
    const Selection before = selection();
    // QLineEdit drops the selection when the focus moves within the window, but goes on showing
    // it when another window takes the focus.
    QLineEdit::focusOutEvent(event);
    if (m_keepsSelection) {
        select(before);
        return;
    }
    if (event->reason() == Qt::ActiveWindowFocusReason && before.length > 0) {
        // Out of sight until the window has the focus back.
        m_hidden = before;
        deselect();
    }
}

void ElementCell::focusInEvent(QFocusEvent *event)
{
    // The selection and caret set now, the one hidden while another window had the focus
    // included, are told with the focus that follows, once.
    const QScopedValueRollback quiet(m_quiet, true);
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason)
        select(m_hidden);
    m_hidden = Selection();
}
