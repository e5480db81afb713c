#include "widgets/AccessibleFactory.h"

#include "widgets/GraphicButton.h"
#include "widgets/GraphicButtonAccessible.h"
#include "widgets/LabelButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

namespace AccessibleFactory {

namespace {

// A few, added once each by the window layers as their first control is built.
std::vector<Maker> s_makers;

} // namespace

void install()
{
    QAccessible::installFactory(&create);
}

void add(Maker maker)
{
    if (std::find(s_makers.begin(), s_makers.end(), maker) == s_makers.end())
        s_makers.push_back(maker);
}

QAccessibleInterface *create(const QString &className, QObject *object)
{
    // The toolkit asks with each class name from the object's own up to QObject, and takes its
    // own interfaces when no factory answers.
    if (className == QLatin1String("GraphicButton"))
        if (auto *button = qobject_cast<GraphicButton *>(object))
            return new GraphicButtonAccessible(button);
    if (className == QLatin1String("LabelButton"))
        if (auto *label = qobject_cast<LabelButton *>(object))
            return new QAccessibleWidget(label, QAccessible::StaticText);
    for (Maker maker : s_makers) {
        if (QAccessibleInterface *made = maker(className, object))
            return made;
    }
    return nullptr;
}

} // namespace AccessibleFactory
