#pragma once
// The device's back key (Escape on a desktop) on a screen with nowhere to go back to: the
// application quits the way it always does, so the save file is written on the way out.

#include "engine/Component.h"

namespace Linkwell {

class QuitOnBack : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Linkwell
