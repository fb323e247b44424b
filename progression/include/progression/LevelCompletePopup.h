#pragma once
// The popup "level_complete": the reward for a solved level. Shown with the ten values of
// LevelCompleteResult, it shows the moves in its header, reveals the star with an animation when
// it was earned for the first time (shows it at once when it was earned before), advances the gift
// bar toward the next gift, and, when this completion earned a gift, plays a full-screen
// gift-opening animation around the GiftBox with the "gift-awarded" sound.
//
// Its buttons close it with an action for the game manager ("next_level", "replay",
// "back_to_level_list", "back_to_bundle_list", "show_solution"; the scene decides which button
// sends which); the
// back key sends "next_level", which does nothing after the last level of a pack, so the popup
// closes and the finished board stays. The next-level button is hidden after the last level.
//
// Timing, with A the popup's own entrance (animDuration):
//   star      from 1.5 times its size to its size and from clear to opaque over 0.75 s, after A
//   gift bar  over 0.5 s, after A + 0.25 s (+ 0.75 s when the star was earned now)
//   gift      the opening starts 0.75 s after the bar has started to fill
// A replayed level (not a new furthest one) shows the bar where it stands, without animation.
// A result shown again (after the solution has been shown) shows the star, its header and the bar
// as this solve left them, at once; its gift opens only if the first showing closed before it did.
//
// Every showing first stops what the last one left running and puts the gift box back, so it
// always starts from the same look. It logs one line with what it shows:
//   "Level complete popup level=N moves=M lines=L star=0|1 gift=0|1 last=0|1"

#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/AnimationCurve.h"
#include "framework/Popup.h"
#include "framework/ProgressBar.h"
#include "progression/GiftBox.h"
#include "progression/LevelCompleteResult.h"

namespace Hollowpine::Linkwell {

class LevelCompletePopup : public Popup {
public:
    static constexpr float StarEarnedAnimDuration = 0.75f;
    static constexpr float GiftProgressAnimDuration = 0.5f;
    static constexpr const char* GiftAwardedSound = "gift-awarded";

    Engine::WeakRef<Engine::Text> numMovesText;
    Engine::WeakRef<Engine::CanvasGroup> starEarnedImage;
    /// The star's scale: it may overshoot and settle.
    std::optional<AnimationCurve> starEarnedAnimCurve;
    Engine::WeakRef<Engine::GameObject> nextLevelButton;
    Engine::WeakRef<ProgressBar> giftProgressBar;
    Engine::WeakRef<Engine::Text> giftProgressText;
    Engine::WeakRef<GiftBox> giftBox;
    /// Covers the screen during the gift animation; inactive otherwise.
    Engine::WeakRef<Engine::CanvasGroup> giftAnimContainer;
    /// The dimmed background inside it.
    Engine::WeakRef<Engine::CanvasGroup> giftAnimBkgFade;

    /// The moves of the result shown.
    int numMovesMain = 0;

    /// The back key does not cancel the popup: it goes on to the next level (OnBackButton).
    LevelCompletePopup() { canAndroidBackClosePopup = false; }

    /// The header: "PopUp.LevelCompleteHeaderMessage" with the moves and either the star's
    /// text ("PopUp.LevelCompleteMessage1", a star earned now for the first time) or "!".
    static std::string HeaderText(int moves, bool starEarnedNow);
    /// "{0} / {1}" with the two numbers.
    static std::string ProgressText(int count, int period);

    /// The running gift routine and the box's opening, for tests.
    const Engine::RoutineHandle& GiveGiftAnimRoutine() const { return giveGiftAnimRoutine_; }
    const Engine::RoutineHandle& GiftBoxAnimRoutine() const { return giftBoxAnimRoutine_; }

protected:
    void OnShowing(const std::optional<Data>& inData) override;
    void OnBackButton() override;

private:
    void ResetUI();
    void SetupStarImageAndText(bool earnedNow, bool hadStar, bool animate);
    void SetupGiftProgress(const LevelCompleteResult& result);
    Engine::Routine PlayGiftAwardedAnimation(float startDelay);
    void MoveGiftBoxIntoAnimation();

    Engine::RoutineHandle giveGiftAnimRoutine_;
    Engine::RoutineHandle giftBoxAnimRoutine_;
    /// The gift of the last new result has begun to open.
    bool giftOpened_ = false;
};

}  // namespace Hollowpine::Linkwell
