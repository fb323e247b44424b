#pragma once
// Sizes its own object to what its layout group or text asks for (a list's content grows with its
// items). The size changes about the pivot: a content rectangle with its pivot at the top grows
// downwards.

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    bool drivesOwnObject() const override { return true; }
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& hash) const override;
};

}  // namespace Engine
