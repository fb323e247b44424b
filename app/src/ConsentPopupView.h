#pragma once
// The question about personalised ads, asked once at the first start: a card with a title, a
// short explanation (free thanks to ads; the answer can be changed in Settings) and two buttons
// of equal weight, "allow" and "decline". It closes with the action ADSController::
// ConsentAllowAction or "decline"; the back key and a tap beside the card close it cancelled,
// which the controller reads as a no.
//
// Objects that tests and scripts look for by name: "ConsentPopup", "AllowButton",
// "DeclineButton".

namespace Engine {
class GameObject;
}
namespace Hollowpine {
class Popup;
}

namespace Linkwell {

/// Builds the popup (hidden once a popup manager initialises it) under `parent`.
Hollowpine::Popup& BuildConsentPopup(Engine::GameObject& parent);

}  // namespace Linkwell
