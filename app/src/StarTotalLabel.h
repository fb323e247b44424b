#pragma once
// A text that shows the player's star total, following it as it changes.

#include "engine/Component.h"

namespace Linkwell {

class StarTotalLabel : public Engine::Component {
public:
    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace Linkwell
