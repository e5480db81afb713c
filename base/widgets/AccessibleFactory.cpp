#include "AccessibleFactory.h"

#include "CellEditor.h"
#include "ElementCell.h"
#include "ElementCellAccessible.h"
#include "GraphicButton.h"
#include "GraphicButtonAccessible.h"

#include "ProgramWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace AccessibleFactory {

void install()
{
    QAccessible::installFactory(&create);
}

QAccessibleInterface *create(const QString &className, QObject *object)
{
    // The toolkit asks with each class name from the object's own up to QObject, and takes its
    // own interfaces when no factory answers.
    if (className == QLatin1String("GraphicButton"))
        if (auto *button = qobject_cast<GraphicButton *>(object))
            return new GraphicButtonAccessible(button);
    // A plain top-level widget is a "filler" to assistive technology; screen readers announce
    // a window only when it is a frame.
    if (className == QLatin1String("ProgramWindow"))
        if (auto *window = qobject_cast<ProgramWindow *>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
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

} // namespace AccessibleFactory
