#pragma once

#include <QAccessibleWidget>

class ElementCell;

// What assistive technology sees of a cell of the periodic table: an editable text named by its
// tooltip ("№26 - Железо"), whose text can be read as in any line edit, and, on the enabled
// cells, a press action that does what a click does; the toolkit's own interface of a line edit
// offers only "SetFocus". The cell's description says where it stands in the table and its
// block ("Период 4, группа VIII B, d-элемент").
class ElementCellAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ElementCellAccessible(ElementCell *cell);

    // Adds the cells' maker to the program's accessible factory, and to its update handler what
    // keeps back the news of a cell that takes or gives up the focus; the first cell calls it.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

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
    ElementCell *cell() const;
};
