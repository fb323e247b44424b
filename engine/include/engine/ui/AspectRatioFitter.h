#pragma once
// Keeps its object's rectangle at a width / height ratio:
//   WidthControlsHeight  height = width / aspectRatio
//   HeightControlsWidth  width = height * aspectRatio
//   FitInParent          the largest rectangle of that ratio inside the parent (anchors stretched
//                        to the parent; the object's pivot decides where the spare room goes, a
//                        centred pivot centres it)
//   EnvelopeParent       the smallest rectangle of that ratio covering the parent, placed likewise
//   ColumnInParent       the parent's full height, and its full width narrowed to height x
//                        aspectRatio when the parent is wider than that, but never narrower than
//                        minimumWidth (nor wider than the parent): the whole of a tall parent, a
//                        column of a wide one, placed by the pivot as above
// It runs with the layout (see LayoutRebuilder), so a change of the ratio, the mode or the parent's
// size takes effect in the frame's late step.

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class AspectRatioFitter : public LayoutController {
public:
    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent,
        ColumnInParent
    };

    AspectMode aspectMode = AspectMode::None;
    /// Width divided by height; values at or below 0 are treated as 1 (with a warning once).
    float aspectRatio = 1.0f;
    /// The narrowest column (ColumnInParent only), in the parent's units.
    float minimumWidth = 0.0f;

    bool drivesOwnObject() const override { return true; }
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& hash) const override;

private:
    bool warned_ = false;
};

}  // namespace Engine
