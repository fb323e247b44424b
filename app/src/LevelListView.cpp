/*
 * Builds the level list of a pack: a header with the pack's name and description over a scrolling
 * grid of level buttons. The builder creates the object tree once and hands the screen pointers to
 * the parts that change, so texts start empty and no level button is made here. Instead the screen
 * receives a function that makes one button under a given parent, along with the button size, the
 * grid container and the scroll view. The button side is used by the button, the grid cell and the
 * screen's item size, so the three stay equal.
 */
#include "LevelListView.h"

#include "PopupViews.h"
#include "ScreenViews.h"
#include "Theme.h"
#include "TopBarView.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "progression/screens/LevelListItem.h"

namespace Linkwell {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::LevelListItem;
using Hollowpine::Linkwell::LevelListScreen;
using namespace UiKit;

namespace {

// Makes one button in a neutral state: number blank, badges hidden. The colours and sprites for
// the locked, next and done looks are stored on the item rather than applied, so a new look is set
// here without touching the code that picks it.
GameObject& LevelButton(GameObject* parent) {
    GameObject& o = GameObject::Create("LevelButton", parent);
    o.rectTransform().sizeDelta = {kLevelButtonSide, kLevelButtonSide};
    auto& item = o.AddComponent<LevelListItem>();
    Engine::Image& background = AddImage(o, "ui/panel", Theme::PanelRaised, true);
    o.AddComponent<Engine::Button>();
    item.Bkg = &background;
    item.playSprite = "ui/panel";
    item.lockedSprite = "ui/button";
    item.lockedBkgColor = Theme::Panel;
    item.nextBkgColor = Theme::Accent;
    item.doneBkgColor = Theme::PanelRaised;
    item.enabledColor = Theme::TextPrimary;
    // Same hue as the secondary text, with its opacity replaced by 0.6.
    item.disabledColor =
        Color(Theme::TextSecondary.r, Theme::TextSecondary.g, Theme::TextSecondary.b, 0.6f);

    // Raised 16 units from the button's middle, which leaves the bottom edge to the badge.
    GameObject& number = Place("LevelNumber", o, {0.5f, 0.5f}, {0, 16}, {kLevelButtonSide, 90});
    number.rectTransform().pivot = {0.5f, 0.5f};
    item.levelNumberText =
        &AddText(number, "", 64, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    // The badges share one spot, 18 units from the bottom edge, so two active at once would
    // overlap. Each starts inactive.
    auto badge = [&o](const char* name, const char* sprite, Color color) -> Engine::Image& {
        GameObject& b = Place(name, o, {0.5f, 0}, {0, 18}, {50, 50});
        Engine::Image& image = AddImage(b, sprite, color);
        b.SetActive(false);
        return image;
    };
    item.starIcon = &badge("LevelStar", "star", Theme::Star);
    item.missedStarIcon = &badge("LevelMissedStar", "star/outline", Theme::TextSecondary);
    item.lockIcon = &badge("LevelLock", "lock", Theme::TextSecondary);
    return o;
}

}  // namespace

LevelListScreen& BuildLevelListScreen(GameObject& column) {
    auto& screen =
        MakeScreen<LevelListScreen>(column, "LevelListScreen", "pack_levels",
                                    Hollowpine::TransitionInfo::Type::Swipe, kSwipeSeconds);
    GameObject& o = screen.gameObject();
    ScreenBackground(o);

    GameObject& header = TopBand("LevelPackHeader", o, kTopBarHeight, kPackHeaderHeight);
    GameObject& name = TopBand("LevelPackName", header, 24, 84);
    // Insets the sides by 48 while writing back the current y offsets, so the band keeps the
    // vertical place TopBand gave it.
    name.rectTransform().SetOffsetMin({48, name.rectTransform().offsetMin().y});
    name.rectTransform().SetOffsetMax({-48, name.rectTransform().offsetMax().y});
    Engine::Text& nameText =
        AddText(name, "", 64, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    // A long pack name shrinks from 64 down to the smallest text size to fit the band.
    nameText.bestFit = true;
    nameText.minFontSize = Theme::SmallestText;
    screen.packNameText = &nameText;
    // Starts at 108 because the name's band ends there (24 + 84); changing one means moving the
    // other.
    GameObject& description = TopBand("LevelPackDescription", header, 108, 58);
    description.rectTransform().SetOffsetMin({48, description.rectTransform().offsetMin().y});
    description.rectTransform().SetOffsetMax({-48, description.rectTransform().offsetMax().y});
    Engine::Text& descriptionText =
        AddText(description, "", 40, Theme::TextSecondary, TextAnchor::MiddleCenter);
    descriptionText.bestFit = true;
    descriptionText.minFontSize = Theme::SmallestText;
    screen.packNameDescription = &descriptionText;

    // Menus show no banner: the list runs on through the banner's room to the safe area's foot.
    GameObject& list = FillBetween("LevelList", o, kTopBarHeight + kPackHeaderHeight,
                                   -Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom);
    AddImage(list, "", Color::Clear(), true);  // catches drags between the buttons
    auto& scroll = list.AddComponent<Engine::ScrollRect>();
    GameObject& viewport = Stretch("Viewport", list);
    // Clips buttons scrolled beyond the viewport, which would otherwise draw over the header.
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = GameObject::Create("LevelListContent", &viewport);
    Engine::RectTransform& rt = content.rectTransform();
    // Anchored to the viewport's top edge with the pivot on top: the width follows the viewport,
    // and added rows extend the content downwards.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    // As many columns as the width takes, centred; a placeholder per level in reading order.
    auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = {kLevelButtonSide, kLevelButtonSide};
    grid.spacing = {kLevelButtonGap, kLevelButtonGap};
    grid.padding = {40, 40, 8, 48};
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.startCorner = IsRightToLeft() ? Engine::GridLayoutGroup::Corner::UpperRight
                                       : Engine::GridLayoutGroup::Corner::UpperLeft;
    // Takes the height from the grid's rows. Without it the content would keep its zero height and
    // the scroll view would have no extent to scroll.
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.viewport = &viewport;
    scroll.content = &content;

    // The function itself is passed, not a button, so each call yields a separate object.
    screen.levelListItemTemplate = LevelButton;
    screen.levelListItemSize = {kLevelButtonSide, kLevelButtonSide};
    screen.levelListContainer = &content;
    screen.levelListScrollRect = &scroll;
    return screen;
}

}  // namespace Linkwell
