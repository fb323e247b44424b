/*
 * Picks the aspect ratio of the game area once, in Start, by whether the screen's physical
 * diagonal exceeds the tablet limit.
 */
#include "framework/GameUIAreaController.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/ui/AspectRatioFitter.h"

namespace Hollowpine {

float GameUIAreaController::DeviceDiagonalSizeInInches() {
    const float dpi = Engine::Screen::dpi();
    // The negated test also catches NaN, so an unusable DPI gives 0 instead of a division.
    if (!(dpi > 0.0f)) return 0.0f;
    const float w = static_cast<float>(Engine::Screen::width()) / dpi;
    const float h = static_cast<float>(Engine::Screen::height()) / dpi;
    // 1200 by 1600 pixels at 200 DPI is 6 by 8 inches, a diagonal of 10.
    return std::sqrt(w * w + h * h);
}

bool GameUIAreaController::isTablet() {
    return DeviceDiagonalSizeInInches() > kTabletDiagonalInches;
}

void GameUIAreaController::Start() {
    Engine::GameObject* area = gameUIAreaContainer.Get();
    if (!area) return;
    if (auto* fitter = area->GetComponent<Engine::AspectRatioFitter>())
        fitter->aspectRatio = isTablet() ? aspectRatioForTablet : aspectRatioForPhone;
}

}  // namespace Hollowpine
