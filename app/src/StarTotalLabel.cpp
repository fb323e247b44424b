/*
 * Polls the star total on every update and rewrites the text only when the number has changed.
 */
#include "StarTotalLabel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "progression/GameManager.h"

namespace Linkwell {

void StarTotalLabel::Update() {
    using Hollowpine::Linkwell::GameManager;
    if (!GameManager::Exists()) return;
    const int stars = GameManager::Instance()->StarAmount();
    // shown_ starts at -1, so a total of 0 is written too.
    if (stars == shown_) return;
    if (auto* text = GetComponent<Engine::Text>()) text->text = std::to_string(stars);
    shown_ = stars;
}

}  // namespace Linkwell
