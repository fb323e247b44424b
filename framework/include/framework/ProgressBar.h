#pragma once
// A horizontal bar that shows a fraction: the bar is minSize wide at 0 and as wide as its fill
// area at 1 (wider beyond 1, narrower below 0: nothing is clamped). The bar's width is the x of
// its size delta, so the bar is anchored at a point (or a column) horizontally.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace Hollowpine {

class ProgressBar : public Engine::Component {
public:
    /// The rectangle that a full bar fills.
    Engine::WeakRef<Engine::GameObject> barFillArea;
    /// The bar, whose width changes.
    Engine::WeakRef<Engine::GameObject> bar;
    /// The bar's width at 0.
    float minSize = 0.0f;

    /// minSize + (fill area's width - minSize) x progress.
    float GetBarWidth(float progress) const;
    /// Sets the width at the end of this frame, once the layout has sized the fill area.
    void SetProgress(float progress);
    /// Jumps to `fromProgress`, then grows or shrinks to `toProgress` over animDuration seconds
    /// (Linear) after startDelay seconds.
    void SetProgressAnimated(float fromProgress, float toProgress, float animDuration,
                             float startDelay);

private:
    Engine::Routine SetAtEndOfFrame(float progress);
    Engine::RoutineHandle pending_;
};

/// A ring in two halves that turn to show a fraction: the first half covers 0 to 0.5, the second
/// 0.5 to 1. Each half is rotated 180 degrees (hidden) down to 0 (fully shown).
class ProgressRing : public Engine::Component {
public:
    Engine::WeakRef<Engine::GameObject> firstHalf;
    Engine::WeakRef<Engine::GameObject> secondHalf;

    void SetProgress(float percent);
    /// The ring starts at 0 unless it was set before its first frame.
    void Start() override;

private:
    bool set_ = false;
};

}  // namespace Hollowpine
