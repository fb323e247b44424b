/*
 * Builds a wide button whose click opens today's board, with a badge on it that follows the
 * streak. The click handler and the badge's updater both look the daily manager up at the moment
 * of use, so the button can be built before there is one.
 */
#include "DailyButtonView.h"

#include <string>

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "framework/ButtonSound.h"
#include "progression/daily/DailyManager.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::DailyManager;
using namespace UiKit;

constexpr float kBadgeWidth = 164.0f;

/// Shows today's streak on the badge; the badge is hidden at zero.
class StreakBadge : public Engine::Component {
public:
    Engine::WeakRef<GameObject> badge;
    Engine::WeakRef<Engine::Text> count;

    // Asks for the streak on every update but touches the objects only when the number changed;
    // with no manager it counts as 0.
    void Update() override {
        const int streak = DailyManager::Exists() ? DailyManager::Instance()->StreakToday() : 0;
        if (streak == shown_) return;
        shown_ = streak;
        if (GameObject* b = badge.Get()) b->SetActive(streak > 0);
        if (Engine::Text* t = count.Get()) t->text = std::to_string(streak);
    }

private:
    // Differs from a streak of 0, so the first update sets the badge even when there is none.
    int shown_ = -1;
};

}  // namespace

Engine::Button& BuildDailyButton(GameObject& parent, float width) {
    Engine::Button& button = TextButton(parent, "HomeDaily", {0.5f, 0.5f}, {0, 0},
                                        {width, Theme::TouchTarget}, "Daily", "Button.Daily");
    button.gameObject().GetComponent<Engine::Image>()->color = Theme::PanelRaised;
    button.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    button.onClick.AddListener([] {
        if (DailyManager::Exists()) DailyManager::Instance()->OpenToday();
    });
    // The caption keeps clear of the badge at the end of the button.
    const bool rtl = IsRightToLeft();
    if (GameObject* label = button.gameObject().Find("Label")) {
        label->rectTransform().SetOffsetMin({kBadgeWidth, 0});
        label->rectTransform().SetOffsetMax({-kBadgeWidth, 0});
    }
    GameObject& badge = Place("DailyStreakBadge", button.gameObject(), {rtl ? 0.0f : 1.0f, 0.5f},
                              {rtl ? 78.0f : -78.0f, 0}, {120, 84});
    AddImage(badge, "ui/button", Theme::Gift);
    GameObject& count = Stretch("Count", badge);
    auto& text =
        AddText(count, "0", 40, Theme::TextPrimary, Engine::TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    // Sits on the button, not on the badge, so that hiding the badge does not deactivate the
    // object that carries the updater.
    auto& streak = button.gameObject().AddComponent<StreakBadge>();
    streak.badge = &badge;
    streak.count = &text;
    badge.SetActive(false);
    return button;
}

}  // namespace Linkwell
