/*
 * Lays the home screen out as one centred vertical stack: title, sample board, star chip, Play,
 * the daily button and a row of two smaller buttons. All but the board have fixed heights, and a
 * relayout callback gives the board what the display has left. The buttons look up the screen or
 * popup manager when clicked, not while the screen is built, so their targets may be created
 * later. For right-to-left languages the chip and the bottom row are mirrored.
 */
#include "HomeScreenView.h"

#include <algorithm>

#include "DailyButtonView.h"
#include "PopupViews.h"
#include "SampleBoard.h"
#include "ScreenRoom.h"
#include "ScreenViews.h"
#include "Sounds.h"
#include "StarTotalLabel.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/ButtonSound.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::MainScreen;
using namespace UiKit;

namespace {

constexpr float kBoardCell = 96.0f;
// 5 * 96 = 480 units, the side at which the board is shown unscaled.
constexpr float kBoardMax = 5 * kBoardCell;
constexpr float kTitleHeight = 160.0f;
constexpr float kChipHeight = 104.0f;
constexpr float kPlayHeight = 156.0f;
constexpr float kButtonsWidth = 700.0f;
// Used between the stack's six children, which makes five gaps; the seven in kFixedHeight add one
// above and one below. A new child in the stack needs its height and another gap counted there, or
// the board is given too much room.
constexpr float kGap = 40.0f;
/// Everything but the board, with the gaps between and around.
constexpr float kFixedHeight =
    kTitleHeight + kChipHeight + kPlayHeight + 24.0f + 2 * Theme::TouchTarget + 7 * kGap;

Engine::Button& SecondaryButton(GameObject& parent, const std::string& name, float x, float width,
                                const std::string& key) {
    Engine::Button& b =
        TextButton(parent, name, {0.5f, 0.5f}, {x, 0}, {width, Theme::TouchTarget}, key, key);
    // With the pivot in the middle, x is the button's centre, which the offsets computed for the
    // bottom row rely on.
    b.gameObject().rectTransform().pivot = {0.5f, 0.5f};
    b.gameObject().GetComponent<Engine::Image>()->color = Theme::PanelRaised;
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    return b;
}

}  // namespace

MainScreen& BuildHomeScreen(GameObject& column) {
    auto& screen = MakeScreen<MainScreen>(column, "MainScreen", "main",
                                          Hollowpine::TransitionInfo::Type::Swipe, kSwipeSeconds);
    GameObject& o = screen.gameObject();
    ScreenBackground(o);

    GameObject& stack = Stretch("Stack", o);
    auto& layout = stack.AddComponent<Engine::VerticalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    // The group only positions its children and leaves their sizes alone, so the relayout below
    // can size the board's holder through sizeDelta.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.spacing = kGap;

    GameObject& title = Place("HomeTitle", stack, {0.5f, 0.5f}, {0, 0}, {900, kTitleHeight});
    Engine::Text& titleText =
        AddText(title, "Linkwell", 120, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    titleText.bestFit = true;
    titleText.minFontSize = 60;

    GameObject& boardHolder =
        Place("BoardHolder", stack, {0.5f, 0.5f}, {0, 0}, {kBoardMax, kBoardMax});
    GameObject& board = BuildSampleBoard(boardHolder, kBoardCell);

    GameObject& chip = Place("HomeStars", stack, {0.5f, 0.5f}, {0, 0}, {260, kChipHeight});
    AddImage(chip, "ui/button", Theme::PanelRaised);
    const bool rtl = IsRightToLeft();
    // Right to left, the star hangs from the chip's right end, with the offset's sign turned to
    // point inwards.
    GameObject& star =
        Place("Star", chip, {rtl ? 1.0f : 0.0f, 0.5f}, {rtl ? -24.0f : 24.0f, 0}, {72, 72});
    AddImage(star, "star", Theme::Star);
    GameObject& count = Stretch("Count", chip);
    // The count keeps 110 units clear on the star's side and 24 on the other, which leaves 260 -
    // 134 = 126 units of the chip for the digits.
    count.rectTransform().SetOffsetMin({rtl ? 24.0f : 110.0f, 0});
    count.rectTransform().SetOffsetMax({rtl ? -110.0f : -24.0f, 0});
    AddText(count, "0", 50, Theme::TextPrimary, TextAnchor::MiddleCenter, true)
        .gameObject()
        .AddComponent<StarTotalLabel>();

    Engine::Button& play = TextButton(stack, "HomePlay", {0.5f, 0.5f}, {0, 0},
                                      {kButtonsWidth, kPlayHeight}, "Play", "Button.Play");
    play.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // The lookup depends on TextButton naming its text object "Label"; the two must change
    // together.
    play.gameObject().Find("Label")->GetComponent<Engine::Text>()->fontSize = 56;
    play.onClick.AddListener([] {
        if (Hollowpine::ScreenManager::Exists())
            Hollowpine::ScreenManager::Instance()->Show("bundles");
    });

    BuildDailyButton(stack, kButtonsWidth);

    GameObject& row =
        Place("HomeRow", stack, {0.5f, 0.5f}, {0, 0}, {kButtonsWidth, Theme::TouchTarget});
    // Two buttons with 24 units between them: each is (700 - 24) / 2 = 338 wide, and their centres
    // lie (338 + 24) / 2 = 181 from the middle. The signs swap for right-to-left languages, so
    // Settings stays first in reading order.
    const float half = (kButtonsWidth - 24.0f) * 0.5f;
    const float offset = (half + 24.0f) * 0.5f;
    Engine::Button& settings =
        SecondaryButton(row, "HomeSettings", rtl ? offset : -offset, half, "Button.Settings");
    settings.onClick.AddListener([] {
        if (Hollowpine::PopupManager::Exists())
            Hollowpine::PopupManager::Instance()->Show("settings");
    });
    Engine::Button& more =
        SecondaryButton(row, "HomeMoreGames", rtl ? -offset : offset, half, "Button.MoreGames");
    more.onClick.AddListener([] {
        if (Hollowpine::ScreenManager::Exists())
            Hollowpine::ScreenManager::Instance()->Show(
                Hollowpine::ScreenManager::CrossPromoScreenId);
    });

    // The board takes the height the rest leaves, up to its full size.
    Engine::WeakRef<GameObject> holderRef(boardHolder), boardRef(board);
    auto& relayout = o.AddComponent<Relayout>();
    relayout.apply = [holderRef, boardRef](const ScreenRoom& room) {
        const float height =
            room.safe.height - Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom;
        // If 300 units are left over, the side is 300; 150 left gives the minimum of 200, and 900
        // left gives the full 480.
        const float side = std::clamp(height - kFixedHeight, 200.0f, kBoardMax);
        if (GameObject* h = holderRef.Get()) h->rectTransform().sizeDelta = {side, side};
        if (GameObject* b = boardRef.Get()) {
            // The holder's size is what the stack reckons with, while the board inside keeps its
            // own layout and is scaled to match: a side of 240 gives 240 / 480 = 0.5. Both must
            // change together, or the board would not fill its place.
            const float k = side / kBoardMax;
            b->rectTransform().localScale = {k, k, 1.0f};
        }
    };
    return screen;
}

}  // namespace Linkwell
