#pragma once
// The look every popup of the game shares: a dimmed backdrop over the whole screen (a tap on it
// cancels the popup when the popup lets the back key close it), and a rounded card in the middle
// that zooms in and stacks its parts from the top, growing with them. Plain message popups (a
// title, a message and an OK button) are built from it.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/Popup.h"

namespace Linkwell {

/// The translation sheet reads this language from right to left: rows are mirrored.
bool IsRightToLeft();

struct PopupFrame {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* card = nullptr;
};

/// A popup's root (stretched over `parent`) with its backdrop and its card, `cardWidth` wide.
PopupFrame BuildPopupFrame(Engine::GameObject& parent, const std::string& name, float cardWidth);
/// Sets the popup up on its frame: zoom of the card, the backdrop's tap.
void ConnectPopup(Hollowpine::Popup& popup, const PopupFrame& frame);

/// A popup component of type P on a new frame; `card` receives the card to fill.
template <class P>
P& BuildPopup(Engine::GameObject& parent, const std::string& name, float cardWidth,
              Engine::GameObject*& card) {
    PopupFrame frame = BuildPopupFrame(parent, name, cardWidth);
    P& popup = frame.root->AddComponent<P>();
    ConnectPopup(popup, frame);
    card = frame.card;
    return popup;
}

/// A heading of the card, showing the translation of `key`.
Engine::Text& CardTitle(Engine::GameObject& card, const std::string& key);
/// A paragraph of the card that wraps, showing the translation of `key`.
Engine::Text& CardMessage(Engine::GameObject& card, const std::string& key);
/// A centred button at the foot of the card; `key` is its caption's translation.
Engine::Button& CardButton(Engine::GameObject& card, const std::string& name,
                           const std::string& key);

/// A popup with a title, a message and an OK button (which closes it with the action "ok").
Hollowpine::Popup& BuildMessagePopup(Engine::GameObject& parent, const std::string& name,
                                     const std::string& titleKey, const std::string& messageKey);

}  // namespace Linkwell
