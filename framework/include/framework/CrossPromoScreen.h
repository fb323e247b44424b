#pragma once
// Moves the banner advertisement out of the cross-promotion panel's way: the banner hides while
// the panel is open and comes back when it closes over the game screen.

#include "framework/SingletonComponent.h"

namespace Hollowpine {

class CrossPromoScreen : public SingletonComponent<CrossPromoScreen> {
public:
    static constexpr const char* TypeName = "CrossPromoScreen";

    /// Hides the banner, then opens the panel's content.
    void Show();
    /// Shows the banner again when the current screen is the game screen, then closes the
    /// panel's content.
    void Hide();
};

}  // namespace Hollowpine
