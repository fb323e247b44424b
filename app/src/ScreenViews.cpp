/*
 * Builds the parts that screens share: a centred column, a background, and the panel of game
 * cards. The panel is built once, from the game list and the language of that moment, and handed
 * to the screen manager, which the screen's transitions then ask to open or close it.
 * ColumnPadding works on its own each frame and writes to the layout group beside it. Listeners
 * keep weak references, so they do nothing once their target is gone.
 */
#include "ScreenViews.h"

#include <algorithm>

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ButtonSound.h"
#include "framework/CrossPromoContentController.h"
#include "framework/CrossPromoScreen.h"

namespace Linkwell {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using namespace UiKit;
using Vavuzozode::CrossPromo::CrossPromoContentController;

// A width of 1400 leaves 1400 - 80 - 1000 = 320 spare, so each side gets 40 + 160 = 200. At 1080
// or less nothing is spare, and the clamp at zero keeps the margin at 40.
float ColumnPadding::Side(float width) {
    return kRowMargin + std::max(0.0f, (width - 2 * kRowMargin - kRowColumn) * 0.5f);
}

void ColumnPadding::Update() {
    const float width = rectTransform().rect().width;
    // The width starts at -1, so the first Update with a real width sets the padding. The width is
    // noted even when no layout group is found, so the group must be there by then.
    if (width == width_) return;
    width_ = width;
    if (auto* group = GetComponent<Engine::VerticalLayoutGroup>())
        group->padding.left = group->padding.right = Side(width);
}

void ScreenBackground(GameObject& screen) {
    GameObject& background = Stretch("Background", screen);
    // Only the height reaches further, by 1200 units at the top and at the bottom; the width stays
    // the screen's own.
    background.rectTransform().SetOffsetMin({0, -1200});
    background.rectTransform().SetOffsetMax({0, 1200});
    AddImage(background, "", Theme::Background, true);
}

void BuildCrossPromoPanel(Hollowpine::Screen& screen, Hollowpine::ScreenManager& screens,
                          float top) {
    // Read once, while building: the cards do not change sides by themselves afterwards.
    const bool rtl = IsRightToLeft();
    GameObject& panel = Stretch("CrossPromoPanel", screen.gameObject());
    panel.rectTransform().SetOffsetMax({0, -top});
    panel.AddComponent<Hollowpine::CrossPromoScreen>();
    auto& controller = panel.AddComponent<CrossPromoContentController>();
    GameObject& content = Stretch("Content", panel);
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    // The side values hold until the first Update of ColumnPadding replaces them; the other two
    // stay as they are here.
    layout.padding = {kRowMargin, kRowMargin, 24, 40};
    content.AddComponent<ColumnPadding>();
    layout.spacing = 28;
    layout.childForceExpandHeight = false;
    controller.Content = &content;
    Engine::WeakRef<CrossPromoContentController> controllerRef(controller);
    for (const auto& game : Vavuzozode::CrossPromo::LoadCrossPromoGames()) {
        GameObject& card = GameObject::Create("Game " + game.title, &content);
        card.AddComponent<Engine::LayoutElement>().preferredHeight = 240;
        AddImage(card, "ui/panel", Theme::PanelRaised, true);
        auto& button = card.AddComponent<Engine::Button>();
        card.AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
        // The listener needs its own copy, because the list of games lives only as long as this
        // loop.
        const std::string address = game.address;
        button.onClick.AddListener([controllerRef, address] {
            if (CrossPromoContentController* c = controllerRef.Get()) c->OpenLinkAndroid(address);
        });
        GameObject& picture = Place("Picture", card, {rtl ? 1.0f : 0.0f, 0.5f},
                                    {rtl ? -40.0f : 40.0f, 0}, {160, 160});
        AddImage(picture, game.picture, game.tint).preserveAspect = true;
        GameObject& title = Stretch("Title", card);
        // The side with the picture keeps 240 free, its 40 offset and 160 width with 40 to spare;
        // the side with the play sign keeps 180, for 40 and 112 with 28 to spare. Right to left
        // swaps the two.
        title.rectTransform().SetOffsetMin({rtl ? 180.0f : 240.0f, 0});
        title.rectTransform().SetOffsetMax({rtl ? -240.0f : -180.0f, 0});
        AddText(title, game.title, 52, Theme::TextPrimary,
                rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft, true);
        GameObject& play =
            Place("Play", card, {rtl ? 0.0f : 1.0f, 0.5f}, {rtl ? 40.0f : -40.0f, 0}, {112, 112});
        AddImage(play, "ui/circle", Theme::Accent);
        GameObject& glyph = Place("Icon", play, {0.5f, 0.5f}, {0, 0}, {64, 64});
        glyph.rectTransform().pivot = {0.5f, 0.5f};
        AddImage(glyph, "icon/play",
                 Color::White());  // a play sign points the same way in every language
    }
    // The panel starts closed; the show transition below opens it.
    controller.Close();
    screens.CrossPromoPanel = &panel;
    // The panel opens and closes with its screen.
    Engine::WeakRef<Hollowpine::ScreenManager> manager(screens);
    screen.showTransition.onTransition.AddListener([manager] {
        if (auto* m = manager.Get()) m->SetActiveCrossPromoPanel(true);
    });
    screen.hideTransition.onTransition.AddListener([manager] {
        // A hide that comes while the manager's current screen is a different one leaves the panel
        // as it is.
        if (auto* m = manager.Get(); m && m->CurrentScreenId() == m->CrossPromoScreenId)
            m->SetActiveCrossPromoPanel(false);
    });
}

}  // namespace Linkwell
