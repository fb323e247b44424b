/*
 * Passes a click on the item's button to OnListItemClicked, with the Index and Data the item holds
 * at that moment. Start adds the listener; the button is looked up on first use and then
 * remembered.
 */
#include "framework/ClickableListItem.h"

#include "framework/Logger.h"

namespace Hollowpine {

Engine::Button* ClickableListItem::UIButton() {
    if (!button_) button_ = GetComponent<Engine::Button>();
    return button_.Get();
}

void ClickableListItem::OnButtonClicked() {
    if (!OnListItemClicked) {
        Logger::LogWarning("ClickableListItem",
                           "OnListItemClicked has not been set on object " + gameObject().name());
        return;
    }
    // A copy: the callback may rebind this item (a list that refreshes on a tap).
    ClickedCallback callback = OnListItemClicked;
    callback(Index, Data);
}

void ClickableListItem::Start() {
    Engine::Button* button = UIButton();
    if (!button) {
        Logger::LogError("ClickableListItem",
                         "Object " + gameObject().name() + " has no Button component");
        return;
    }
    // The listener holds a weak reference, so a click that arrives after the item is gone does
    // nothing.
    Engine::WeakRef<ClickableListItem> self(this);
    button->onClick.AddListener([self] {
        if (ClickableListItem* item = self.Get()) item->OnButtonClicked();
    });
}

}  // namespace Hollowpine
