#pragma once
// The strip at the top of the interface, over every screen: a header, the player's star total and
// a settings button, each in a group that fades (0.35 s, EaseOut) as the player moves between
// screens.
//
//   screen shown    header                              star total   settings button
//   "main"          (the whole bar fades out)
//   "bundles"       "Levels"                            unchanged    unchanged
//   "pack_levels"   the selected bundle's name          shown        hidden
//   "game"          "Level N" (set when it starts)      hidden       shown
//
// Headers change with the text swap (0.5 s); a level started on the game screen itself (next,
// previous, replay) renames the header at once. The bar learns the bundle from "BundleSelected".
//
// The bundle screen announces its first bundle while the screens are set up, in the first frame,
// and the event bus drops events nobody listens to: the bar registers its handlers when it is
// created, before any screen is set up, so the level list's header always has a bundle name.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "progression/BundleInfo.h"
#include "progression/EventManager.h"

namespace Hollowpine {
class ScreenManager;
}

namespace Hollowpine::Linkwell {

class TopBar : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kHeaderSwapSeconds = 0.5f;

    Engine::WeakRef<Engine::Text> headerText;
    Engine::WeakRef<Engine::Text> starAmountText;
    Engine::WeakRef<Engine::CanvasGroup> UIConteiner;
    Engine::WeakRef<Engine::CanvasGroup> StarCountConteiner;
    Engine::WeakRef<Engine::CanvasGroup> SettingsBtnConteiner;

    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
    void OnBundleSelected(const std::string& eventId, const EventData& data);
    void OnLevelStarted(const std::string& eventId, const EventData& data);
    void OnStarsIncreased(const std::string& eventId, const EventData& data);
    /// Blocks input exactly when `value` is not 0, and fades the group's alpha to it.
    static void AnimAlfaHide(Engine::CanvasGroup& group, float value);
    void UpdateHeaderUI(const std::string& toScreenId);
    void UpdateStarsText();

    const std::optional<BundleInfo>& selectedBundleInfo() const { return selectedBundleInfo_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SwapHeader(const std::string& text);

    std::optional<BundleInfo> selectedBundleInfo_;
    Engine::WeakRef<ScreenManager> screens_;
    int switchingToken_ = 0;
};

}  // namespace Hollowpine::Linkwell
