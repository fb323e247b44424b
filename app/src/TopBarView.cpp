/*
 * Builds the bar's whole object tree in one call and hands its parts to the TopBar component,
 * which keeps pointers to the texts and canvas groups so that it can fill and show them later.
 * Every horizontal position comes from the start side, the end side and an inward sign, all worked
 * out once from the reading direction. The star chip and the settings group share the same place
 * at the end, each under a canvas group of its own.
 */
#include "TopBarView.h"

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ButtonSound.h"
#include "framework/PopupManager.h"
#include "framework/ScreenBackButton.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using namespace UiKit;

namespace {

constexpr float kEdge = 34.0f;
constexpr float kStarChipWidth = 230.0f;
constexpr float kStarChipHeight = 104.0f;

}  // namespace

Hollowpine::Linkwell::TopBar& BuildTopBar(GameObject& frame) {
    const bool rtl = IsRightToLeft();
    const float start = rtl ? 1.0f : 0.0f, end = 1.0f - start;
    // Right to left gives start 1, end 0 and inward -1, so the back button is anchored to the
    // right edge and moved 34 units to the left.
    const float inward = rtl ? -1.0f : 1.0f;  // from the start edge towards the middle

    GameObject& bar = TopBand("TopBar", frame, 0, kTopBarHeight);
    auto& topBar = bar.AddComponent<Hollowpine::Linkwell::TopBar>();
    topBar.UIConteiner = &bar.AddComponent<Engine::CanvasGroup>();

    // The panel reaches the display's edges and up behind a notch; it takes the taps on the bar.
    GameObject& panel = Stretch("Panel", bar);
    panel.rectTransform().SetOffsetMin({-4000, 0});
    panel.rectTransform().SetOffsetMax({4000, 1200});
    AddImage(panel, "", Theme::Panel, true);
    GameObject& rule = TopBand("Rule", bar, kTopBarHeight - 3, 3);
    // Only x changes here. The y values are read back so that the line keeps the 3 units of height
    // TopBand gave it, from 173 to 176 below the bar's top.
    rule.rectTransform().SetOffsetMin({-4000, rule.rectTransform().offsetMin().y});
    rule.rectTransform().SetOffsetMax({4000, rule.rectTransform().offsetMax().y});
    AddImage(rule, "", Theme::GridLine);

    Engine::Button& back = IconButton(bar, "TopBarBack", {start, 0.5f}, {inward * kEdge, 0},
                                      "icon/back", Theme::PanelRaised);
    // A negative x scale flips the arrow. The lookup depends on IconButton naming its picture
    // "Icon"; the result is used without a null check, so both names must change together.
    if (rtl) back.gameObject().Find("Icon")->rectTransform().localScale.x = -1.0f;
    back.gameObject().AddComponent<Hollowpine::ScreenBackButton>();
    back.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;

    // The header keeps the middle: as far from both edges as the wider of the two ends.
    const float side = kEdge + kStarChipWidth + 24.0f;
    GameObject& header = Stretch("TopBarHeader", bar);
    header.rectTransform().SetOffsetMin({side, 12});
    header.rectTransform().SetOffsetMax({-side, -12});
    Engine::Text& headerText =
        AddText(header, "", 56, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    headerText.bestFit = true;
    headerText.minFontSize = Theme::SmallestText;
    topBar.headerText = &headerText;

    GameObject& stars = Place("TopBarStars", bar, {end, 0.5f}, {-inward * kEdge, 0},
                              {kStarChipWidth, kStarChipHeight});
    topBar.StarCountConteiner = &stars.AddComponent<Engine::CanvasGroup>();
    AddImage(stars, "ui/button", Theme::PanelRaised);
    GameObject& starIcon = Place("Star", stars, {start, 0.5f}, {inward * 20.0f, 0}, {72, 72});
    AddImage(starIcon, "star", Theme::Star);
    GameObject& count = Stretch("TopBarStarCount", stars);
    // The icon covers 20 to 92 units from the start edge, so the number begins at 104 there and
    // stops 20 short of the other edge. Right to left, the two insets change sides.
    count.rectTransform().SetOffsetMin({rtl ? 20.0f : 104.0f, 0});
    count.rectTransform().SetOffsetMax({rtl ? -104.0f : -20.0f, 0});
    Engine::Text& countText =
        AddText(count, "0", 48, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    countText.bestFit = true;
    countText.minFontSize = Theme::SmallestText;
    topBar.starAmountText = &countText;

    GameObject& settingsGroup = Place("TopBarSettingsGroup", bar, {end, 0.5f}, {-inward * kEdge, 0},
                                      {Theme::TouchTarget, Theme::TouchTarget});
    topBar.SettingsBtnConteiner = &settingsGroup.AddComponent<Engine::CanvasGroup>();
    Engine::Button& settings = IconButton(settingsGroup, "TopBarSettings", {0.5f, 0.5f}, {0, 0},
                                          "icon/settings", Theme::PanelRaised);
    settings.gameObject().rectTransform().pivot = {0.5f, 0.5f};
    settings.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // The popup manager is looked up at each press, so it need not exist when the bar is built;
    // without one the press does nothing.
    settings.onClick.AddListener([] {
        if (Hollowpine::PopupManager::Exists())
            Hollowpine::PopupManager::Instance()->Show("settings");
    });
    return topBar;
}

}  // namespace Linkwell
