#include "reference/ElementCellAccessible.h"

#include "reference/CellEditor.h"
#include "reference/ElementCell.h"
#include "widgets/AccessibleFactory.h"

#include <QLineEdit>

namespace {

QAccessibleInterface *make(const QString &className, QObject *object)
{
    if (className == QLatin1String("ElementCell"))
        if (auto *cell = qobject_cast<ElementCell *>(object))
            return new ElementCellAccessible(cell, cell);
    // The line edit of a used cell is heard as the cell.
    if (className == QLatin1String("CellEditor"))
        if (auto *editor = qobject_cast<CellEditor *>(object))
            if (auto *cell = qobject_cast<ElementCell *>(editor->parentWidget()))
                return new ElementCellAccessible(editor, cell);
    return nullptr;
}

} // namespace

void ElementCellAccessible::install()
{
    AccessibleFactory::add(&make);
}

ElementCellAccessible::ElementCellAccessible(QWidget *widget, ElementCell *cell)
    : QAccessibleWidget(widget, QAccessible::EditableText)
    , m_cell(cell)
{ }

QLineEdit *ElementCellAccessible::edit() const
{
    return m_cell->existingLineEdit();
}

void *ElementCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ElementCellAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return cell()->accessibleName().isEmpty() ? cell()->toolTip() : cell()->accessibleName();
    case QAccessible::Value:
        return cell()->text();
    case QAccessible::Description:
        // The tooltip is the name already; a reader would say it twice.
        return cell()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ElementCellAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
}

QStringList ElementCellAccessible::actionNames() const
{
    QStringList names;
    if (cell()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void ElementCellAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && cell()->isEnabled())
        cell()->press();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface *ElementCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(cell()->parentWidget());
}

int ElementCellAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface *ElementCellAccessible::child(int) const
{
    return nullptr;
}

int ElementCellAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void ElementCellAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit() || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int ElementCellAccessible::selectionCount() const
{
    return edit() && edit()->hasSelectedText() ? 1 : 0;
}

void ElementCellAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ElementCellAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0 && edit())
        edit()->deselect();
}

void ElementCellAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        cell()->lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int ElementCellAccessible::cursorPosition() const
{
    // A cell not yet used has its caret before the symbol, as the table sets it.
    return edit() ? edit()->cursorPosition() : 0;
}

void ElementCellAccessible::setCursorPosition(int position)
{
    cell()->lineEdit()->setCursorPosition(position);
}

QString ElementCellAccessible::text(int startOffset, int endOffset) const
{
    const QString all = cell()->text();
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
        return QString();
    return all.mid(startOffset, endOffset - startOffset);
}

int ElementCellAccessible::characterCount() const
{
    return int(cell()->text().size());
}

QRect ElementCellAccessible::characterRect(int) const
{
    // The cells hold two letters at most: the whole cell is a good enough place for each.
    return rect();
}

int ElementCellAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point is on the screen.
    QLineEdit *line = cell()->lineEdit();
    return line->cursorPositionAt(line->mapFromGlobal(point));
}

void ElementCellAccessible::scrollToSubstring(int, int) { }

QString ElementCellAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}
