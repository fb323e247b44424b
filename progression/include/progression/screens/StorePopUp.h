#pragma once
// Keeps the hint store's header and description up to date with the hint count: "Store" while the
// player has hints, "Out of hints" at 0, and the count in the description ("PopUp.GetMoreHints").
// It sits inside the popup that offers more hints ("not_enough_hints"); the popup's button that
// earns hints is a RewardAdButton.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace Hollowpine::Linkwell {

class GameManager;

class StorePopUp : public Engine::Component {
public:
    /// The height the store's content area gets, in canvas units.
    static constexpr float kContainerHeight = 700.0f;

    Engine::WeakRef<GameManager> gameManager;
    Engine::WeakRef<Engine::Text> HeadetText;
    Engine::WeakRef<Engine::Text> HeadetTextDescription;
    Engine::WeakRef<Engine::Image> Background;
    /// Sprite id of the store's background.
    std::string shortStoreSprite;
    Engine::WeakRef<Engine::GameObject> UIContainer;
    bool isAndroid = false;

    /// Shows the texts for `_amount` hints.
    void UpDateUI(int _amount);

    void Start() override;
};

}  // namespace Hollowpine::Linkwell
