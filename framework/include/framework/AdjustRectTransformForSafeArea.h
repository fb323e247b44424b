#pragma once
// Fits an element's rectangle (every screen's) to the display's safe area, keeping room at the
// bottom for the banner advertisement:
//
//   top offset (offsetMax.y)     = -(display height - safe area's top) / f
//   bottom offset (offsetMin.y)  = (safe area's bottom) / f + 168
//
// with the safe area in display pixels measured from the bottom and f the root canvas's scale
// factor; the x offsets stay as they are. On a display whose safe area is the whole screen the top
// offset is 0 and the bottom offset 168. The element adjusts itself on its first frame and again
// whenever the display's size or safe area changes (a resized window, a turned phone).

#include "engine/Math.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class AdjustRectTransformForSafeArea : public UIElementBehaviour {
public:
    /// Canvas units kept free at the bottom for the banner advertisement, on every device.
    static constexpr float kBannerRoom = 168.0f;

    void AdjustScreen();

    void Start() override;
    void Update() override;

private:
    int adjustedWidth_ = -1;
    int adjustedHeight_ = -1;
    Engine::Rect adjustedSafeArea_;
};

}  // namespace Hollowpine
