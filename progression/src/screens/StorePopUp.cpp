/*
 * Sets up the hint store and keeps its texts in step with the number of hints. Start draws the
 * current amount once and then subscribes, so later changes redraw the texts through UpDateUI.
 */
#include "progression/screens/StorePopUp.h"

#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameManager.h"

namespace Hollowpine::Linkwell {

void StorePopUp::Start() {
    isAndroid = true;
    if (Engine::Image* background = Background.Get()) background->sprite = shortStoreSprite;
    if (Engine::GameObject* container = UIContainer.Get())
        container->rectTransform().SetSizeWithCurrentAnchors(false, kContainerHeight);
    GameManager* game = gameManager.Get();
    if (!game) return;
    // Drawn by hand here, because the callback below is set afterwards and reports later changes.
    UpDateUI(game->HintAmount());
    Engine::WeakRef<StorePopUp> self(this);
    // This is an assignment, so it takes the place of a handler set earlier.
    game->OnValueChangedHintAmount = [self](int amount) {
        if (StorePopUp* store = self.Get()) store->UpDateUI(amount);
    };
}

void StorePopUp::UpDateUI(int _amount) {
    // An amount of 0 or less changes the title to the out-of-hints text.
    if (Engine::Text* header = HeadetText.Get())
        header->text = _amount > 0
                           ? LocalizedText::LocalizeOr("STORE", true, "Store")
                           : LocalizedText::LocalizeOr("OUT OF HINTS", true, "Out of hints");
    if (Engine::Text* description = HeadetTextDescription.Get())
        description->text =
            WithArguments(LocalizedText::LocalizeOr("PopUp.GetMoreHints", false, "{0}"),
                          {std::to_string(_amount)});
}

}  // namespace Hollowpine::Linkwell
