#pragma once

#include <QAccessibleWidget>

class ElementCell;
class QLineEdit;

// What assistive technology sees of a cell of the periodic table: an editable text named by its
// tooltip ("№26 - Железо"), whose text can be read as in any line edit, and, on the enabled
// cells, a press action that does what a click does. A line edit of its own offers only
// "SetFocus".
//
// The line edit that a cell lays over itself once used (CellEditor) is the same cell to a screen
// reader. Asked directly, it gets an interface of this class too, which reports the cell's name,
// text and actions; but the events the toolkit raises for it (focus, caret, selection, text) go
// out as the cell's, so that a screen reader knows one object per cell: the one the window lists
// among its children, which it presents on every visit and names for "where am I". The cell's
// description says where it stands in the table ("Период 4, группа VIII B").
class ElementCellAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // widget is the cell or its line edit.
    ElementCellAccessible(QWidget *widget, ElementCell *cell);

    // Adds the cells' maker to the program's accessible factory and the relay of the line
    // edits' events to its update handler; the first cell calls it.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;

private:
    ElementCell *cell() const { return m_cell; }
    // The cell's line edit, or nullptr while it has none and reads as its symbol.
    QLineEdit *edit() const;

    ElementCell *m_cell;
};
