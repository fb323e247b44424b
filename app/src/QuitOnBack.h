#pragma once
// The device's back key (Escape on a desktop) on a screen with nowhere to go back to: the
// application quits the way it always does, so the save file is written on the way out. While a
// dialog is open the key is the dialog's, which closes. Where a screen manager runs the screens
// (the gallery's), the key is the screen manager's.

#include "engine/Component.h"

namespace Linkwell {

class QuitOnBack : public Engine::Component {
public:
    void Update() override;

private:
    /// A dialog was open in the last frame: one the back key closes in this frame, before this
    /// component sees the key, still has it.
    bool dialogWasOpen_ = false;
};

}  // namespace Linkwell
