/*
 * Moves the top and bottom edges of its rect to the screen's safe area, in Start and again in a
 * frame where the width, height or safe area differs from the values the last adjustment
 * remembered. The left and right offsets stay as they are.
 */
#include "framework/AdjustRectTransformForSafeArea.h"

#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "framework/Utilities.h"

namespace Hollowpine {

void AdjustRectTransformForSafeArea::AdjustScreen() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    const int height = Engine::Screen::height();
    adjustedWidth_ = Engine::Screen::width();
    adjustedHeight_ = height;
    adjustedSafeArea_ = safe;
    float f = 1.0f;
    if (Engine::Canvas* canvas = Utilities::GetCanvas(rectTransform()))
        f = canvas->rootCanvas()->scaleFactor();
    if (!(f > 0.0f)) f = 1.0f;
    Engine::RectTransform& rect = rectTransform();
    const float topInset = static_cast<float>(height) - safe.yMax();
    const float bottomInset = safe.yMin();
    // Screen pixels become canvas units: a 90-pixel top inset at scale factor 3 gives an offset of
    // -30.
    rect.SetOffsetMax({rect.offsetMax().x, -topInset / f});
    rect.SetOffsetMin({rect.offsetMin().x, bottomInset / f + kBannerRoom});
}

void AdjustRectTransformForSafeArea::Start() {
    AdjustScreen();
}

void AdjustRectTransformForSafeArea::Update() {
    if (Engine::Screen::width() != adjustedWidth_ || Engine::Screen::height() != adjustedHeight_ ||
        Engine::Screen::safeArea() != adjustedSafeArea_)
        AdjustScreen();
}

}  // namespace Hollowpine
