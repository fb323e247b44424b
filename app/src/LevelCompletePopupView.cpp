#include "LevelCompletePopupView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PopupViews.h"
#include "ScreenRoom.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/ButtonSound.h"
#include "framework/ProgressBar.h"
#include "localization/LocalizedText.h"
#include "progression/GameManager.h"
#include "progression/GiftBox.h"

namespace Linkwell {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::AnimationCurve;
using Hollowpine::Keyframe;
using Hollowpine::Linkwell::GameManager;
using Hollowpine::Linkwell::GiftBox;
using Hollowpine::Linkwell::LevelCompletePopup;
using namespace UiKit;

constexpr float kCardWidth = 900.0f;
constexpr float kStarSize = 210.0f;
/// The gift box at full size (the opening) and in the card.
constexpr float kGiftSize = 420.0f;
constexpr float kGiftInCard = 132.0f;
constexpr float kBarHeight = 40.0f;

/// Arrives a little past its end and settles: the star thumps into place, the box lands.
AnimationCurve SettleCurve() {
    return AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 2.4f), Keyframe(0.7f, 1.07f, 0.0f, 0.0f),
                          Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
}

GameObject& Row(GameObject& card, const std::string& name, float height) {
    GameObject& row = GameObject::Create(name, &card);
    row.AddComponent<Engine::LayoutElement>().preferredHeight = height;
    return row;
}

Engine::CanvasGroup& Group(GameObject& o) {
    return o.AddComponent<Engine::CanvasGroup>();
}

/// A button of a row of buttons that share its width.
Engine::Button& RowButton(GameObject& row, const std::string& name, const std::string& key,
                          Color color, LevelCompletePopup& popup, const char* action) {
    Engine::Button& button =
        TextButton(row, name, {0.5f, 0.5f}, {0, 0}, {300, Theme::TouchTarget}, key, key);
    button.gameObject().GetComponent<Engine::Image>()->color = color;
    button.gameObject().AddComponent<Engine::LayoutElement>().flexibleWidth = 1.0f;
    button.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    Engine::WeakRef<LevelCompletePopup> target(popup);
    const std::string sent = action;
    button.onClick.AddListener([target, sent] {
        if (LevelCompletePopup* p = target.Get()) p->HideWithAction(sent);
    });
    return button;
}

GameObject& ButtonRow(GameObject& card, const std::string& name) {
    GameObject& row = Row(card, name, Theme::TouchTarget);
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 20.0f;
    layout.childForceExpandHeight = true;
    return row;
}

void BuildStar(GameObject& card, LevelCompletePopup& popup) {
    GameObject& row = Row(card, "StarRow", kStarSize + 20.0f);
    GameObject& outline = Place("StarOutline", row, {0.5f, 0.5f}, {0, 0}, {kStarSize, kStarSize});
    AddImage(outline, "star/outline", Theme::TextSecondary);
    GameObject& star = Place("Star", row, {0.5f, 0.5f}, {0, 0}, {kStarSize, kStarSize});
    AddImage(star, "star", Theme::Star);
    popup.starEarnedImage = &Group(star);
    popup.starEarnedAnimCurve = SettleCurve();
}

/// The closed box (body and lid) with what comes out of it, at full size; the card shows it
/// scaled down.
GiftBox& BuildGiftBox(GameObject& holder) {
    GameObject& box = Place("GiftBox", holder, {0.5f, 0.5f}, {0, 0}, {kGiftSize, kGiftSize});
    const float scale = kGiftInCard / kGiftSize;
    box.rectTransform().localScale = {scale, scale, 1.0f};
    GameObject& base = Stretch("Base", box);
    AddImage(base, "gift/base", Theme::Gift);
    GameObject& lid = Stretch("Lid", box);
    AddImage(lid, "gift/lid", Theme::Gift);
    // What the box holds: a sparkle and the words for it, under the sparkle.
    GameObject& content = Stretch("Content", box);
    AddImage(Stretch("Sparkle", content), "gift/content", Theme::Star);
    GameObject& words = Place("Words", content, {0.5f, 0.5f}, {0, -250}, {760, 120});
    Engine::Text& text =
        AddText(words, "PopUp.GiftAwarded", 56, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    words.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = "PopUp.GiftAwarded";

    auto& gift = box.AddComponent<GiftBox>();
    gift.giftBase = &Group(base);
    gift.giftTop = &Group(lid);
    gift.giftContainer = &Group(content);
    gift.animCurve = SettleCurve();
    content.SetActive(false);
    return gift;
}

void BuildGiftRow(GameObject& card, LevelCompletePopup& popup) {
    const bool rtl = IsRightToLeft();
    const float start = rtl ? 1.0f : 0.0f, sign = rtl ? -1.0f : 1.0f;
    GameObject& row = Row(card, "GiftRow", 150.0f);
    GameObject& holder =
        Place("GiftHolder", row, {start, 0.5f}, {0, 0}, {kGiftInCard, kGiftInCard});
    // Once the box has flown off to open, its place shows what it held.
    GameObject& opened = Place("GiftOpened", holder, {0.5f, 0.5f}, {0, 0}, {96, 96});
    AddImage(opened, "gift/content", Theme::Star);
    popup.giftBox = &BuildGiftBox(holder);

    // Beside the box: "Gift" and the count over the bar.
    const float inset = kGiftInCard + 28.0f;
    auto beside = [&](const std::string& name, float y, float height) -> GameObject& {
        GameObject& o = GameObject::Create(name, &row);
        Engine::RectTransform& rt = o.rectTransform();
        rt.anchorMin = {0, 0.5f};
        rt.anchorMax = {1, 0.5f};
        rt.anchoredPosition = {sign * inset * 0.5f, y};
        rt.sizeDelta = {-inset, height};
        return o;
    };
    GameObject& label = beside("GiftLabel", 34.0f, 60.0f);
    AddText(label, "PopUp.Gift", 40, Theme::TextSecondary,
            rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft, true)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = "PopUp.Gift";
    GameObject& count = beside("GiftProgress", 34.0f, 60.0f);
    popup.giftProgressText = &AddText(count, "", 40, Theme::TextPrimary,
                                      rtl ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, true);

    GameObject& bar = beside("GiftBar", -30.0f, kBarHeight);
    popup.giftProgressBar =
        &RoundedBar(bar, bar, "GiftBarFill", Theme::PanelRaised, Theme::Gift, kBarHeight);
}

void BuildButtons(GameObject& card, LevelCompletePopup& popup) {
    const bool rtl = IsRightToLeft();
    GameObject& play = ButtonRow(card, "PlayRow");
    GameObject& back = ButtonRow(card, "BackRow");
    // Next, the way on, takes the side a reader ends on.
    Engine::Button& replay = RowButton(play, "ReplayButton", "Button.Replay", Theme::PanelRaised,
                                       popup, GameManager::ActionReplay);
    Engine::Button& next = RowButton(play, "NextButton", "Button.Next", Theme::Accent, popup,
                                     GameManager::ActionNextLevel);
    Engine::Button& list = RowButton(back, "LevelListButton", "Button.LevelList",
                                     Theme::PanelRaised, popup, GameManager::ActionBackToLevelList);
    RowButton(back, "BundlesButton", "Button.Bundles", Theme::PanelRaised, popup,
              GameManager::ActionBackToBundleList);
    // Only here, once the level is solved: a player still stuck on it has no way to the answer.
    RowButton(ButtonRow(card, "SolutionRow"), "ShowSolutionButton", "Button.ShowSolution",
              Theme::PanelRaised, popup, GameManager::ActionShowSolution);
    if (rtl) {
        replay.gameObject().SetAsLastSibling();
        list.gameObject().SetAsLastSibling();
    }
    popup.nextLevelButton = &next.gameObject();
}

/// The full-screen stage of the gift's opening: a dimmed backdrop, where the box lands.
void BuildGiftAnimation(GameObject& root, LevelCompletePopup& popup) {
    GameObject& stage = Stretch("GiftAnimation", root);
    popup.giftAnimContainer = &Group(stage);
    GameObject& dim = Stretch("Dim", stage);
    // Past the safe area to the display's edges.
    dim.rectTransform().SetOffsetMin({-1200, -1200});
    dim.rectTransform().SetOffsetMax({1200, 1200});
    AddImage(dim, "", Color(0.02f, 0.03f, 0.05f, 0.86f), true);
    popup.giftAnimBkgFade = &Group(dim);
    stage.SetActive(false);
}

/// Sizes of the card's parts: the regular ones, and tighter ones for a display with little height
/// (a small phone lying down), where the regular card would not fit.
/// The compact card is wider instead, with Show Solution beside the list buttons, so it is no
/// taller than with two rows of buttons.
struct CardSizes {
    float padding, spacing, starRow, star, moves, gift, stage, width;
    bool solutionBeside;
};
constexpr CardSizes kRegular{56.0f,  28.0f, kStarSize + 20.0f, kStarSize, 150.0f,
                             150.0f, 1.0f,  kCardWidth,        false};
constexpr CardSizes kCompact{32.0f, 14.0f, 140.0f, 124.0f, 110.0f, 130.0f, 0.7f, 1200.0f, true};
/// The regular card's height (three rows of buttons), and the margin it keeps from the safe
/// area's edges.
constexpr float kRegularHeight =
    2 * 56.0f + 6 * 28.0f + kStarSize + 20.0f + 150.0f + 150.0f + 3 * Theme::TouchTarget;
constexpr float kMargin = 28.0f;

/// Show Solution in a row of its own, or as the last of the list buttons (the first in a
/// right-to-left language).
void PlaceSolutionButton(GameObject& root, bool beside) {
    GameObject* button = root.Find("ShowSolutionButton");
    GameObject* own = root.Find("SolutionRow");
    GameObject* back = root.Find("BackRow");
    if (!button || !own || !back) return;
    GameObject* row = beside ? back : own;
    if (button->parent() != row) button->SetParent(row);
    if (beside && IsRightToLeft()) button->SetAsFirstSibling();
    own->SetActive(!beside);
}

void ApplySizes(GameObject& root, const CardSizes& sizes, const ScreenRoom& room) {
    auto height = [&root](const char* name, float value) {
        if (GameObject* o = root.Find(name))
            if (auto* e = o->GetComponent<Engine::LayoutElement>()) e->preferredHeight = value;
    };
    height("StarRow", sizes.starRow);
    height("MovesText", sizes.moves);
    height("GiftRow", sizes.gift);
    for (const char* name : {"Star", "StarOutline"})
        if (GameObject* o = root.Find(name))
            o->rectTransform().sizeDelta = {sizes.star, sizes.star};
    if (GameObject* card = root.Find("Card")) {
        if (auto* layout = card->GetComponent<Engine::VerticalLayoutGroup>()) {
            layout->padding = {sizes.padding, sizes.padding, sizes.padding, sizes.padding};
            layout->spacing = sizes.spacing;
        }
        card->rectTransform().sizeDelta.x = std::min(sizes.width, room.safe.width - 2 * kMargin);
        // A compact card takes the height above the banner's strip, in the middle of it.
        const float lift = sizes.solutionBeside
                               ? Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom * 0.5f
                               : 0.0f;
        card->rectTransform().anchoredPosition = {0.0f, lift};
    }
    PlaceSolutionButton(root, sizes.solutionBeside);
    // The gift opens smaller too, so the box and what rises from it stay on the display.
    if (GameObject* stage = root.Find("GiftAnimation"))
        stage->rectTransform().localScale = {sizes.stage, sizes.stage, 1.0f};
}

/// Logs where the popup's buttons are once it has zoomed in, for input scripts.
class ButtonsLog : public Engine::Component {
public:
    explicit ButtonsLog(LevelCompletePopup& popup) : popup_(popup) {}

    void Update() override {
        LevelCompletePopup* popup = popup_.Get();
        if (!popup) return;
        if (popup->state() != Hollowpine::Popup::State::Shown) {
            logged_ = false;
            return;
        }
        if (logged_) return;
        logged_ = true;
        std::string line = "Level complete popup buttons";
        const std::pair<const char*, const char*> buttons[] = {{"next", "NextButton"},
                                                               {"replay", "ReplayButton"},
                                                               {"list", "LevelListButton"},
                                                               {"bundles", "BundlesButton"},
                                                               {"solution", "ShowSolutionButton"}};
        const float height = static_cast<float>(Engine::Screen::height());
        for (const auto& [label, name] : buttons) {
            GameObject* o = gameObject().Find(name);
            line += std::string(" ") + label + "=";
            if (!o || !o->activeInHierarchy()) {
                line += "none";
                continue;
            }
            const Engine::Vector2 c = o->rectTransform().WorldRect().center();
            line += std::to_string(static_cast<int>(std::lround(c.x))) + "," +
                    std::to_string(static_cast<int>(std::lround(height - c.y)));
        }
        Engine::Log::Info(line);
    }

private:
    Engine::WeakRef<LevelCompletePopup> popup_;
    bool logged_ = false;
};

}  // namespace

LevelCompletePopup& BuildLevelCompletePopup(GameObject& layer) {
    GameObject* card = nullptr;
    auto& popup = BuildPopup<LevelCompletePopup>(layer, "LevelCompletePopup", kCardWidth, card);
    BuildStar(*card, popup);
    GameObject& moves = Row(*card, "MovesText", 150.0f);
    Engine::Text& header =
        AddText(moves, "", 54, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    header.bestFit = true;
    header.minFontSize = Theme::SmallestText;
    popup.numMovesText = &header;
    BuildGiftRow(*card, popup);
    BuildButtons(*card, popup);
    BuildGiftAnimation(popup.gameObject(), popup);
    popup.gameObject().AddComponent<ButtonsLog>(popup);
    Engine::WeakRef<GameObject> root(popup.gameObject());
    auto& relayout = popup.gameObject().AddComponent<Relayout>();
    relayout.apply = [root](const ScreenRoom& room) {
        if (GameObject* r = root.Get())
            ApplySizes(*r, room.safe.height >= kRegularHeight + 2 * kMargin ? kRegular : kCompact,
                       room);
    };
    relayout.Apply();
    return popup;
}

}  // namespace Linkwell
