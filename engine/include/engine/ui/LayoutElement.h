#pragma once
// Overrides what an object asks of the layout group it sits in. A value below 0 is "not set".

#include "engine/Component.h"

namespace Engine {

class LayoutElement : public Component {
public:
    /// The parent's layout group leaves this object out (neither placed nor counted).
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    /// Share of the space left over after every preferred size (layout groups that control size).
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
