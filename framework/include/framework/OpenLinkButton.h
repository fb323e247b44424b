#pragma once
// A button that opens a web page in the device's browser.

#include <string>

#include "engine/Component.h"

namespace Hollowpine {

class OpenLinkButton : public Engine::Component {
public:
    std::string url;

    /// Routes the button's click on this object to opening `url`.
    void Start() override;
};

}  // namespace Hollowpine
