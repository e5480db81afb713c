#include "reference/ElementCellAccessible.h"

#include "reference/ElementCell.h"
#include "reference/TablicaWindow.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/AccessibleFactory.h"

namespace {

// The caret and selection that a cell sets as it takes the focus are read with the focus; what
// the cell being left drops is not said before the next cell ("Text unselected").
bool keepQuiet(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextCaretMoved
        && event->type() != QAccessible::TextSelectionChanged)
        return false;
    const auto *cell = qobject_cast<const ElementCell *>(event->object());
    return cell && cell->isQuiet();
}

QAccessibleInterface *make(const QString &className, QObject *object)
{
    if (className == QLatin1String("ElementCell"))
        if (auto *cell = qobject_cast<ElementCell *>(object))
            return new ElementCellAccessible(cell);
    return nullptr;
}

} // namespace

void ElementCellAccessible::install()
{
    AccessibleFactory::add(&make);
    AccessibleEvents::add(&keepQuiet);
}

ElementCellAccessible::ElementCellAccessible(ElementCell *cell)
    : QAccessibleWidget(cell, QAccessible::EditableText)
{ }

ElementCell *ElementCellAccessible::cell() const
{
    return static_cast<ElementCell *>(widget());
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
        // is worked out only when asked.
        if (!cell()->accessibleDescription().isEmpty())
            return cell()->accessibleDescription();
        return qobject_cast<TablicaWindow *>(cell()->window())
                ? TablicaWindow::cellPlaceName(cell()->number())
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

void ElementCellAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !cell()->hasSelectedText())
        return;
    *startOffset = cell()->selectionStart();
    *endOffset = cell()->selectionEnd();
}

int ElementCellAccessible::selectionCount() const
{
    return cell()->hasSelectedText() ? 1 : 0;
}

void ElementCellAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ElementCellAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        cell()->deselect();
}

void ElementCellAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        cell()->setSelection(startOffset, endOffset - startOffset);
}

int ElementCellAccessible::cursorPosition() const
{
    return cell()->cursorPosition();
}

void ElementCellAccessible::setCursorPosition(int position)
{
    cell()->setCursorPosition(position);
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
    return cell()->cursorPositionAt(cell()->mapFromGlobal(point));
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
