#include "reference/ElementCellAccessible.h"

#include "reference/CellEditor.h"
#include "reference/ElementCell.h"
#include "reference/TablicaWindow.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/AccessibleFactory.h"

#include <QLineEdit>

namespace {

// The events of a cell's line edit go out as the cell's.
bool relay(QAccessibleEvent *event)
{
    QObject *object = event->object();
    ElementCell *cell = object && object->isWidgetType()
            ? qobject_cast<ElementCell *>(object->parent())
            : nullptr;
    if (!cell)
        return false;
    // While the line edit is being laid over the cell, what it raises (its text, its caret, its
    // first focus) is no news; the cell's own focus follows.
    if (cell->isLayingEditor())
        return true;
    const auto *editor = qobject_cast<const CellEditor *>(object);
    const bool quiet = editor && editor->isQuiet();
    switch (event->type()) {
    case QAccessible::Focus: {
        QAccessibleEvent asCell(cell, QAccessible::Focus);
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::TextCaretMoved: {
        // The caret and selection that a line edit sets as it takes the focus are read with
        // the focus (a plain line edit raises them as well).
        if (quiet)
            return true;
        QAccessibleTextCursorEvent asCell(
                cell, static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::TextSelectionChanged: {
        if (quiet)
            return true;
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        QAccessibleTextSelectionEvent asCell(cell, selection->selectionStart(),
                                             selection->selectionEnd());
        asCell.setCursorPosition(selection->cursorPosition());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::TextInserted: {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent asCell(cell, insert->changePosition(), insert->textInserted());
        asCell.setCursorPosition(insert->cursorPosition());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::TextRemoved: {
        const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent asCell(cell, remove->changePosition(), remove->textRemoved());
        asCell.setCursorPosition(remove->cursorPosition());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent asCell(cell, update->changePosition(), update->textRemoved(),
                                          update->textInserted());
        asCell.setCursorPosition(update->cursorPosition());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::StateChanged: {
        QAccessibleStateChangeEvent asCell(
                cell, static_cast<QAccessibleStateChangeEvent *>(event)->changedStates());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::LocationChanged:
        // The cell stays where it is, whatever its line edit does.
        return true;
    default: {
        QAccessibleEvent asCell(cell, event->type());
        AccessibleEvents::forward(&asCell);
        return true;
    }
    }
}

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
    AccessibleEvents::add(&relay);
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
        // The tooltip is the name already; a reader would say it twice. The place in the table
        // and the block that the cell's colour shows are worked out only when asked.
        if (!cell()->accessibleDescription().isEmpty())
            return cell()->accessibleDescription();
        return qobject_cast<TablicaWindow *>(cell()->window())
                ? TablicaWindow::cellPlaceName(cell()->number()) + QStringLiteral(", ")
                        + TablicaWindow::cellBlockName(cell()->number())
                : QString();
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

QString ElementCellAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // One run without attributes over the whole text: a screen reader reads a line run by run.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// A cell holds one symbol, or what the pupil typed over it, on one line: every boundary but a
// character's takes in the whole text.
QString ElementCellAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    const QString all = cell()->text();
    if (offset == -1)
        offset = int(all.size());
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > all.size())
        return QString();
    if (boundaryType == QAccessible::CharBoundary) {
        if (offset == all.size())
            return QString();
        *startOffset = offset;
        *endOffset = offset + 1;
        return all.mid(offset, 1);
    }
    *startOffset = 0;
    *endOffset = int(all.size());
    return all;
}

QString ElementCellAccessible::textBeforeOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (offset == -1)
        offset = characterCount();
    if (boundaryType != QAccessible::CharBoundary || offset <= 0 || offset > characterCount())
        return QString();
    return textAtOffset(offset - 1, boundaryType, startOffset, endOffset);
}

QString ElementCellAccessible::textAfterOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (boundaryType != QAccessible::CharBoundary || offset < 0 || offset + 1 >= characterCount())
        return QString();
    return textAtOffset(offset + 1, boundaryType, startOffset, endOffset);
}
