/*
 * Builds the consent card and gives each of its two buttons its own closing action, so the answer
 * travels as the action string the popup is hidden with.
 */
#include "ConsentPopupView.h"

#include "PopupViews.h"
#include "engine/GameObject.h"
#include "framework/Popup.h"
#include "services/ads/ADSController.h"

namespace Linkwell {

Hollowpine::Popup& BuildConsentPopup(Engine::GameObject& parent) {
    Engine::GameObject* card = nullptr;
    auto& popup = BuildPopup<Hollowpine::Popup>(parent, "ConsentPopup", 900, card);
    CardTitle(*card, "Ads.ConsentTitle");
    CardMessage(*card, "Ads.ConsentMessage");
    // The click handlers can outlive the popup, so they hold it weakly and do nothing once it is
    // gone.
    Engine::WeakRef<Hollowpine::Popup> target(popup);
    CardButton(*card, "AllowButton", "Ads.ConsentAllow").onClick.AddListener([target] {
        if (Hollowpine::Popup* p = target.Get())
            p->HideWithAction(Hollowpine::Linkwell::ADSController::ConsentAllowAction);
    });
    CardButton(*card, "DeclineButton", "Ads.ConsentDecline").onClick.AddListener([target] {
        if (Hollowpine::Popup* p = target.Get()) p->HideWithAction("decline");
    });
    return popup;
}

}  // namespace Linkwell
