/*
 * Builds popups as trees of objects: a root, a backdrop and a card that is then filled with rows.
 * The order matters: the frame comes first, then the popup component on its root, then
 * ConnectPopup, which finds the backdrop by its name. Rows stack in the order in which the Card
 * functions are called, and the card's height follows from them. The callbacks hold weak
 * references, so one that fires after its popup or card is gone does nothing.
 */
#include "PopupViews.h"

#include <algorithm>

#include "ScreenRoom.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ButtonSound.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace Linkwell {

using Engine::GameObject;
using namespace UiKit;

namespace {
// Padding lies inside the card and margin outside it: a card 860 wide leaves 860 - 2 * 56 = 748
// units for its rows.
constexpr float kCardPadding = 56.0f;
constexpr float kCardMargin = 28.0f;
}  // namespace

// Arabic is the one language counted here; another right-to-left language would have to be added
// to this test.
bool IsRightToLeft() {
    return Hollowpine::Localization::Instance().Language() == "Arabic";
}

PopupFrame BuildPopupFrame(GameObject& parent, const std::string& name, float cardWidth) {
    PopupFrame frame;
    frame.root = &Stretch(name, parent);
    // ConnectPopup looks this object up by the name "Backdrop", so the two strings must change
    // together.
    GameObject& backdrop = Stretch("Backdrop", *frame.root);
    AddImage(backdrop, "", Engine::Color(0.02f, 0.03f, 0.05f, 0.66f), true);
    backdrop.AddComponent<Engine::Button>().tintTargetGraphic = false;

    // The height of 600 is only a starting value: the size fitter below replaces it with what the
    // rows need.
    GameObject& card = Place("Card", *frame.root, {0.5f, 0.5f}, {0, 0}, {cardWidth, 600});
    card.rectTransform().pivot = {0.5f, 0.5f};
    AddImage(card, "ui/panel", Theme::Panel, true);  // taps on the card stay on the card
    auto& layout = card.AddComponent<Engine::VerticalLayoutGroup>();
    layout.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding};
    layout.spacing = 28.0f;
    layout.childForceExpandHeight = false;
    card.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    frame.card = &card;
    // Narrower than asked when the display has less room, with a margin all round.
    Engine::WeakRef<GameObject> cardRef(card);
    auto& relayout = frame.root->AddComponent<Relayout>();
    // With 800 units of safe width a card asked to be 860 wide gets 800 - 56 = 744; with 1080 it
    // keeps its 860, since 1024 is more than enough.
    relayout.apply = [cardRef, cardWidth](const ScreenRoom& room) {
        if (GameObject* c = cardRef.Get())
            c->rectTransform().sizeDelta.x = std::min(cardWidth, room.safe.width - 2 * kCardMargin);
    };
    // Sets the width at once instead of waiting for the first Update. If no canvas is found above
    // the root yet, this does nothing and a later Update does the work.
    relayout.Apply();
    return frame;
}

// The frame must come from BuildPopupFrame: the backdrop and its button are used without a null
// check.
void ConnectPopup(Hollowpine::Popup& popup, const PopupFrame& frame) {
    popup.animType = Hollowpine::Popup::AnimType::Zoom;
    popup.animDuration = 0.28f;
    popup.animContainer = frame.card;
    Engine::WeakRef<Hollowpine::Popup> target(popup);
    GameObject* backdrop = frame.root->Find("Backdrop");
    backdrop->GetComponent<Engine::Button>()->onClick.AddListener([target] {
        // The popup is asked at the moment of the tap, so its answer may change while it is open.
        if (Hollowpine::Popup* p = target.Get(); p && p->CanAndroidBackClosePopup()) p->Hide(true);
    });
}

Engine::Text& CardTitle(GameObject& card, const std::string& key) {
    GameObject& o = GameObject::Create("Title", &card);
    // The title's row asks for a set height and the type shrinks to fit it; the message below sets
    // only a minimum, which leaves its row free to grow.
    o.AddComponent<Engine::LayoutElement>().preferredHeight = 96.0f;
    Engine::Text& text =
        AddText(o, key, 60, Theme::TextPrimary, Engine::TextAnchor::MiddleCenter, true);
    // A long title (Russian, Greek) takes two lines at a smaller size within the same height.
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    o.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = key;
    return text;
}

Engine::Text& CardMessage(GameObject& card, const std::string& key) {
    GameObject& o = GameObject::Create("Message", &card);
    o.AddComponent<Engine::LayoutElement>().minHeight = 60.0f;
    Engine::Text& text =
        AddText(o, key, 42, Theme::TextSecondary, Engine::TextAnchor::MiddleCenter);
    // The card grows with the text; a display whose pixels round the type up a little still
    // keeps every line inside.
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    o.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = key;
    return text;
}

Engine::Button& CardButton(GameObject& card, const std::string& name, const std::string& key) {
    GameObject& holder = GameObject::Create(name + "Row", &card);
    // The row takes part in the card's layout in the button's place, so the button keeps its own
    // 460 width. The row is 12 units taller than the button, which leaves a little room around it.
    holder.AddComponent<Engine::LayoutElement>().preferredHeight = Theme::TouchTarget + 12.0f;
    Engine::Button& button =
        TextButton(holder, name, {0.5f, 0.5f}, {0, 0}, {460, Theme::TouchTarget}, key, key);
    button.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    return button;
}

Hollowpine::Popup& BuildMessagePopup(GameObject& parent, const std::string& name,
                                     const std::string& titleKey, const std::string& messageKey) {
    GameObject* card = nullptr;
    auto& popup = BuildPopup<Hollowpine::Popup>(parent, name, 860, card);
    CardTitle(*card, titleKey);
    CardMessage(*card, messageKey);
    Engine::WeakRef<Hollowpine::Popup> target(popup);
    CardButton(*card, "OkButton", "Button.Ok").onClick.AddListener([target] {
        if (Hollowpine::Popup* p = target.Get()) p->HideWithAction("ok");
    });
    return popup;
}

}  // namespace Linkwell
