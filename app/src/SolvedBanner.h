#pragma once
// The banner that tells the player the board is solved: it eases in, fading up while it grows a
// little past its size and settles, and goes again (a quick fade) as soon as the board is no
// longer solved. It needs a canvas group on its object.

#include "engine/Component.h"

namespace Linkwell {

class SolvedBanner : public Engine::Component {
public:
    static constexpr float kShowSeconds = 0.45f;
    static constexpr float kHideSeconds = 0.15f;

    /// Shows the banner with its animation; nothing happens while it is already up.
    void Show();
    /// Fades the banner out and switches its object off.
    void Hide();
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace Linkwell
