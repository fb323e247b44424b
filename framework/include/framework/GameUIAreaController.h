#pragma once
// Picks the shape of the game area for the device: a tablet (a diagonal over 6.5 inches) gets
// aspectRatioForTablet, a phone aspectRatioForPhone, set on the game area's aspect-ratio fitter on
// the first frame.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"

namespace Hollowpine {

class GameUIAreaController : public Engine::Component {
public:
    /// Phones up to this diagonal, in inches; tablets beyond it.
    static constexpr float kTabletDiagonalInches = 6.5f;

    /// The game area: it carries an Engine::AspectRatioFitter.
    Engine::WeakRef<Engine::GameObject> gameUIAreaContainer;
    /// Width / height.
    float aspectRatioForTablet = 3.0f / 4.0f;
    float aspectRatioForPhone = 9.0f / 16.0f;

    /// The display's diagonal: sqrt((width / dpi)^2 + (height / dpi)^2).
    static float DeviceDiagonalSizeInInches();
    /// The diagonal is greater than 6.5 inches (exactly 6.5 is a phone).
    static bool isTablet();

    void Start() override;
};

}  // namespace Hollowpine
