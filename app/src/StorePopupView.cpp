/*
 * Builds the hint store on a general popup card and attaches a StorePopUp component that is given
 * the card, its background and the two text fields. Title and message are created empty, and the
 * component holds the pointers through which they can be filled. Close hides the popup through its
 * own listener, while the Get Hints button carries a RewardAdButton and gets no click listener
 * here. Button places, caption insets and the play sign are mirrored for right-to-left languages
 * at build time.
 */
#include "StorePopupView.h"

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ButtonSound.h"
#include "progression/screens/RewardAdButton.h"
#include "progression/screens/StorePopUp.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using namespace UiKit;

namespace {
constexpr float kCardWidth = 860.0f;
constexpr float kPad = 48.0f;
}  // namespace

Hollowpine::Popup& BuildStorePopup(GameObject& parent, Hollowpine::Linkwell::GameManager& game) {
    const bool rtl = IsRightToLeft();
    GameObject* card = nullptr;
    // BuildPopup fills in card, so it has to run before any of the lines that use it.
    auto& popup = BuildPopup<Hollowpine::Popup>(parent, "StorePopup", kCardWidth, card);
    // The store sets the card's height itself: its parts are centred in it.
    card->GetComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::Unconstrained;
    auto* layout = card->GetComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {kPad, kPad, kPad, kPad};
    layout->spacing = 24.0f;
    layout->childAlignment = TextAnchor::MiddleCenter;

    auto& store = popup.gameObject().AddComponent<Hollowpine::Linkwell::StorePopUp>();
    store.gameManager = &game;
    store.Background = card->GetComponent<Engine::Image>();
    store.shortStoreSprite = "ui/panel";
    store.UIContainer = card;

    GameObject& title = GameObject::Create("StoreTitle", card);
    title.AddComponent<Engine::LayoutElement>().preferredHeight = 96.0f;
    Engine::Text& titleText =
        AddText(title, "", 60, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    // Best fit lets a long translation shrink to stay inside the fixed height of 96, but not below
    // Theme::SmallestText.
    titleText.bestFit = true;
    titleText.minFontSize = Theme::SmallestText;
    store.HeadetText = &titleText;

    GameObject& signRow = GameObject::Create("StoreSign", card);
    signRow.AddComponent<Engine::LayoutElement>().preferredHeight = 112.0f;
    GameObject& sign = Place("Circle", signRow, {0.5f, 0.5f}, {0, 0}, {112, 112});
    sign.rectTransform().pivot = {0.5f, 0.5f};
    AddImage(sign, "ui/circle", Theme::PanelRaised);
    GameObject& glyph = Place("Icon", sign, {0.5f, 0.5f}, {0, 0}, {72, 72});
    glyph.rectTransform().pivot = {0.5f, 0.5f};
    AddImage(glyph, "icon/hint", Theme::Star);

    GameObject& message = GameObject::Create("StoreMessage", card);
    message.AddComponent<Engine::LayoutElement>().preferredHeight = 150.0f;
    Engine::Text& messageText =
        AddText(message, "", 42, Theme::TextSecondary, TextAnchor::MiddleCenter);
    messageText.bestFit = true;
    messageText.minFontSize = Theme::SmallestText;
    store.HeadetTextDescription = &messageText;

    GameObject& row = GameObject::Create("StoreButtons", card);
    row.AddComponent<Engine::LayoutElement>().preferredHeight = Theme::TouchTarget + 12.0f;
    // Two equal buttons share the width inside the padding: (860 - 96 - 24) / 2 = 370 each. Their
    // centres lie (370 + 24) / 2 = 197 from the middle, so they cover 12 to 382 on either side and
    // leave the gap of 24 between them.
    const float width = (kCardWidth - 2 * kPad - 24.0f) * 0.5f;
    const float x = (width + 24.0f) * 0.5f;
    Engine::Button& close = TextButton(row, "StoreClose", {0.5f, 0.5f}, {rtl ? x : -x, 0},
                                       {width, Theme::TouchTarget}, "Close", "Button.Close");
    // The offset x is measured to the button's centre, so the pivot has to be the centre as well.
    close.gameObject().rectTransform().pivot = {0.5f, 0.5f};
    close.gameObject().GetComponent<Engine::Image>()->color = Theme::PanelRaised;
    close.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // A weak reference keeps the click handler from touching a popup that has been destroyed.
    Engine::WeakRef<Hollowpine::Popup> target(popup);
    close.onClick.AddListener([target] {
        if (Hollowpine::Popup* p = target.Get()) p->Hide(false);
    });
    Engine::Button& get = TextButton(row, "StoreGetHints", {0.5f, 0.5f}, {rtl ? -x : x, 0},
                                     {width, Theme::TouchTarget}, "Get Hints", "Button.GetHints");
    get.gameObject().rectTransform().pivot = {0.5f, 0.5f};
    get.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // This relies on TextButton naming its caption object "Label". The 88 units kept free on the
    // play sign's side are its offset of 26, its width of 52 and a gap of 10.
    GameObject* label = get.gameObject().Find("Label");
    label->rectTransform().SetOffsetMin({rtl ? 24.0f : 88.0f, 0});
    label->rectTransform().SetOffsetMax({rtl ? -88.0f : -24.0f, 0});
    GameObject& playSign = Place("Icon", get.gameObject(), {rtl ? 1.0f : 0.0f, 0.5f},
                                 {rtl ? -26.0f : 26.0f, 0}, {52, 52});
    AddImage(playSign, "icon/play", Engine::Color::White());
    get.gameObject().AddComponent<Hollowpine::Linkwell::RewardAdButton>().hintsToReward =
        kHintsPerVideo;
    return popup;
}

}  // namespace Linkwell
