#pragma once
// A full-screen view of the game ("main", "bundles", "pack_levels", "game", "crossPromo"). The
// screen manager shows one at a time with an animated transition; every screen stays active for
// the whole run and only its visibility changes:
//
//   visible    canvas-group alpha 1, interactable, blocking input
//   invisible  alpha 0, not interactable, letting input pass through
//
// Transitions (one TransitionInfo for showing, one for hiding):
//   Fade   alpha 0 -> 1 (show) or 1 -> 0 (hide)
//   Swipe  x of the anchored position, w the rectangle's width:
//            show forward  +w -> 0     show back  -w -> 0
//            hide forward  0 -> -w     hide back  0 -> +w
//          so moving forward the new screen enters from the right and the old one leaves to
//          the left; moving back, the reverse.
// An immediate transition runs with duration 0 (and an immediate hide is invisible at once). A
// hide makes the screen invisible when its animation finishes; a show has no finishing step.
// The direction's onTransition event is raised at every transition.
//
// Game screens override Initialize, Show and Hide and call the base; screens that override Start
// or Update call the base too (it fits the screen to the safe area).

#include <optional>
#include <string>

#include "engine/ui/Event.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/AnimationCurve.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

struct TransitionInfo {
    enum class Type { Fade = 0, Swipe = 1 };

    bool animate = false;
    Type animationType = Type::Fade;
    /// Seconds.
    float animationDuration = 0.0f;
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    /// Used when the style is Custom.
    std::optional<AnimationCurve> animationCurve;
    /// Raised on every transition in this direction.
    Engine::Event<> onTransition;
};

class Screen : public AdjustRectTransformForSafeArea {
public:
    /// The screen's id, set with the scene.
    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }

    /// Called once by the screen manager at start-up. Empty in the base.
    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    /// Visible: alpha 1, interactable, blocking input; invisible: the opposite.
    void SetVisible(bool visible);

private:
    void Transition(TransitionInfo& info, bool show, bool back, bool immediate);

    int transitions_ = 0;
};

}  // namespace Hollowpine
