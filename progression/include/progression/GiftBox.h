#pragma once
// The gift box of the level-complete popup: a box body, a lid and what is inside (hidden until
// the box opens), each a group with alpha. Opening it flies the box from wherever it is to the
// centre of its parent at full size, lifts and fades the lid, raises the content into view and
// fades the body away. ResetUI puts the box back, closed, where it was when it was created.
//
// Scene set-up it relies on: the box's rectangle is anchored at its parent's centre in the
// popup, and the parent it is moved to for opening centres it too (anchored position 0, 0 is the
// centre).

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/AnimationCurve.h"

namespace Hollowpine::Linkwell {

class GiftBox : public Engine::Component {
public:
    static constexpr float FlightDuration = 1.0f;
    static constexpr float PartDuration = 0.5f;
    /// How far the lid lifts and the content rises, in canvas units.
    static constexpr float LidLift = 100.0f;
    static constexpr float ContentRise = 300.0f;

    Engine::WeakRef<Engine::CanvasGroup> giftBase, giftTop, giftContainer;
    /// The easing of the flight to the centre; it may overshoot and settle.
    std::optional<AnimationCurve> animCurve;

    // Where the box belongs in the popup, remembered when it is created.
    Engine::WeakRef<Engine::GameObject> originalParent;
    Engine::Vector3 originalScale{1, 1, 1};
    Engine::Vector2 originalPosition;

    void Awake() override;

    /// Opens the box; ends once the body has faded away.
    Engine::Routine PlayOpenAnimation();
    /// Stops every animation of the box and puts it back, closed, in its place.
    void ResetUI();
};

}  // namespace Hollowpine::Linkwell
