#pragma once
// What every screen of the game is made of: the screen object with its transitions, its opaque
// background, and the more-games cards (shared by the game and the gallery).

#include <string>

#include "UiKit.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Screen.h"
#include "framework/ScreenManager.h"

namespace Linkwell {

/// The swipe of the menu screens and the fade of the more-games screen, in seconds.
inline constexpr float kSwipeSeconds = 0.35f;
inline constexpr float kFadeSeconds = 0.25f;

/// A screen component S on a new object stretched over `parent`, with the same eased transition
/// both ways.
template <class S = Hollowpine::Screen>
S& MakeScreen(Engine::GameObject& parent, const std::string& name, const std::string& id,
              Hollowpine::TransitionInfo::Type type, float duration) {
    Engine::GameObject& o = UiKit::Stretch(name, parent);
    S& screen = o.AddComponent<S>();
    screen.id = id;
    for (Hollowpine::TransitionInfo* t : {&screen.showTransition, &screen.hideTransition}) {
        t->animate = true;
        t->animationType = type;
        t->animationDuration = duration;
        t->animationStyle = Hollowpine::UIAnimation::Style::EaseOut;
    }
    return screen;
}

/// The widest a column of rows gets (lists, cards), and the least margin beside it.
inline constexpr float kRowColumn = 1000.0f;
inline constexpr float kRowMargin = 40.0f;

/// Keeps the vertical layout group on its object padded to a centred column of rows: the margin
/// at each side, more when the object is wider than the column and its margins. It follows the
/// object's own width, so it serves a screen as wide as the display and one in a narrower column.
class ColumnPadding : public Engine::Component {
public:
    void Update() override;
    /// The padding at each side for a width.
    static float Side(float width);

private:
    float width_ = -1.0f;
};

/// A screen's opaque background: it reaches past the safe area to the display's edges, behind
/// the notch and the banner's room, and takes the taps that hit nothing else.
void ScreenBackground(Engine::GameObject& screen);

/// The more-games cards from assets/crosspromo.json in a phone-wide column of the screen, from
/// `top` canvas units below its top edge; the panel opens and closes with the screen.
void BuildCrossPromoPanel(Hollowpine::Screen& screen, Hollowpine::ScreenManager& screens,
                          float top);

}  // namespace Linkwell
