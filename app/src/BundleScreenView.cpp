/*
 * Builds the bundle screen's objects and connects them to the BundleScreen component, which does
 * the actual work. A header band holds the two step buttons and the bundle's name; the rest is a
 * masked, scrolling list. The builder hands the component its buttons, icons, text, scroll view
 * and first list container, and the function that makes such a container. Clicks go back to the
 * component through a weak reference. The reading direction is asked for once and decides the
 * sides of the buttons.
 */
#include "BundleScreenView.h"

#include "PackRowView.h"
#include "PopupViews.h"
#include "ScreenViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "TopBarView.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/ButtonSound.h"
#include "framework/ListHandlerBase.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::BundleScreen;
using namespace UiKit;

namespace {

// Canvas units between the header's side edge and a step button; the name's margins are worked out
// from it too.
constexpr float kEdge = 34.0f;

/// A list container: the rows stacked from the top at the list's width, growing with them.
GameObject& PackListContainer(GameObject* parent) {
    GameObject& content = Hollowpine::BuildListContent(*parent, "PackListContent");
    auto* layout = content.GetComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {40, 40, 8, 48};
    layout->spacing = 28;
    return content;
}

// The anchor and the sign of the offset go together: a button on the left sits 34 units in from x
// = 0, one on the right 34 units back from x = 1. The arrow's image comes back through `icon`.
Engine::Button& StepButton(GameObject& header, const std::string& name, bool onLeft,
                           Engine::Image*& icon) {
    Engine::Button& b = IconButton(header, name, {onLeft ? 0.0f : 1.0f, 0.5f},
                                   {onLeft ? kEdge : -kEdge, 0}, "icon/next", Theme::PanelRaised);
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    GameObject* glyph = b.gameObject().Find("Icon");
    // One arrow for both: the one on the left points left.
    if (onLeft) glyph->rectTransform().localScale.x = -1.0f;
    icon = glyph->GetComponent<Engine::Image>();
    return b;
}

}  // namespace

BundleScreen& BuildBundleScreen(GameObject& column) {
    const bool rtl = IsRightToLeft();
    auto& screen = MakeScreen<BundleScreen>(column, "BundleScreen", "bundles",
                                            Hollowpine::TransitionInfo::Type::Swipe, kSwipeSeconds);
    GameObject& o = screen.gameObject();
    ScreenBackground(o);
    screen.rightToLeft = rtl;
    // Both states use the same picture, so the sprite alone does not tell an enabled arrow from a
    // disabled one.
    screen.ActiveSprite = "icon/next";
    screen.DisableSprite = "icon/next";

    GameObject& header = TopBand("BundleHeader", o, kTopBarHeight, kBundleHeaderHeight);
    Engine::Image* previousIcon = nullptr;
    Engine::Image* nextIcon = nullptr;
    Engine::Button& previous = StepButton(header, "BundlePrevious", !rtl, previousIcon);
    Engine::Button& next = StepButton(header, "BundleNext", rtl, nextIcon);
    // Left stands for previous here, not for a place on the display: in a right-to-left language
    // this button is at the right end of the header.
    screen.leftBundleButton = &previous;
    screen.rightBundleButton = &next;
    screen.LeftBtnIcon = previousIcon;
    screen.RightBtnIcon = nextIcon;
    Engine::WeakRef<BundleScreen> target(screen);
    previous.onClick.AddListener([target] {
        if (BundleScreen* s = target.Get()) s->OnLeftButtonClicked();
    });
    next.onClick.AddListener([target] {
        if (BundleScreen* s = target.Get()) s->OnRightButtonClicked();
    });
    // The button's inset and width plus a gap of 24. The same margin on both sides keeps the name
    // centred and clear of the buttons.
    const float side = kEdge + Theme::TouchTarget + 24.0f;
    GameObject& name = Stretch("BundleName", header);
    name.rectTransform().SetOffsetMin({side, 16});
    name.rectTransform().SetOffsetMax({-side, -16});
    Engine::Text& nameText =
        AddText(name, "", 64, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    // A long name may shrink from 64 down to the smallest readable size to stay within those
    // margins.
    nameText.bestFit = true;
    nameText.minFontSize = Theme::SmallestText;
    screen.bundleText = &nameText;

    // Menus show no banner: the list runs on through the banner's room to the safe area's foot.
    GameObject& list = FillBetween("PackList", o, kTopBarHeight + kBundleHeaderHeight,
                                   -Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom);
    AddImage(list, "", Engine::Color::Clear(), true);  // catches drags between the rows
    auto& scroll = list.AddComponent<Engine::ScrollRect>();
    GameObject& viewport = Stretch("Viewport", list);
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = PackListContainer(&viewport);
    scroll.viewport = &viewport;
    scroll.content = &content;
    screen.packListContainer = &content;
    screen.packListScrollRect = &scroll;
    // The same function that built the first container, so another one made from it has the same
    // padding and spacing.
    screen.packListContainerTemplate = PackListContainer;
    return screen;
}

}  // namespace Linkwell
