#include "reference/ShowElement.h"

#include "reference/Catalogue.h"
#include "reference/ElementWindow.h"
#include "shell/Module.h"
#include "shell/WindowRegistry.h"
#include "widgets/GraphicButton.h"

#include <QPlainTextEdit>

namespace Module {

void ShowElement()
{
    FillCatalogue();
    // Each field: the card (created hidden on first use), then the bounds-checked read, then the
    // write; so a bad ElementNo fails after the card exists and before any field changed.
    WindowRegistry::window<ElementWindow>()->oks()->setText(ElementOxidation.at(ElementNo));
    WindowRegistry::window<ElementWindow>()->nam()->setText(ElementName.at(ElementNo));
    WindowRegistry::window<ElementWindow>()->sig()->setText(ElementSymbol.at(ElementNo));
    WindowRegistry::window<ElementWindow>()->mas()->setText(ElementMass.at(ElementNo));
    // A new text also drops the user's edits and the undo history, and shows the first line.
    WindowRegistry::window<ElementWindow>()->inf()->setPlainText(ElementInfo.at(ElementNo));
    WindowRegistry::window<ElementWindow>()->num()->setText(toText(ElementNo));
    // A screen reader says the card's description as the card comes to the front.
    WindowRegistry::window<ElementWindow>()->describeElement();
    WindowRegistry::show<ElementWindow>();
}

} // namespace Module
