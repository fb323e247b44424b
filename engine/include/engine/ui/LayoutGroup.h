#pragma once
// Layout groups place and size the active children of their object (those without a LayoutElement
// that ignores layout), in child order. See LayoutRebuilder for when they run.

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

/// Room kept free inside a group's rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    /// Where the children sit when they take less room than the group has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// What the group asks for (as of the last bottom-up pass), for its own parent or fitter.
    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    /// The children the group lays out, in order.
    std::vector<RectTransform*> LayoutChildren() const;

    void HashSettings(LayoutHash& hash) const override;

protected:
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    /// 0 at the start (left, top) of the axis, 0.5 centred, 1 at the end.
    float AlignmentOnAxis(int axis) const;
    /// Where content of `requiredSpace` (padding excluded) starts along the axis, measured from
    /// the left or top edge.
    float StartOffset(int axis, float requiredSpace) const;
    /// Places `child` `pos` from the left (axis 0) or top (axis 1) edge; anchors it there.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

/// Children one after another along an axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Sizes the children on the axis from their layout sizes (min, preferred, flexible); when
    /// off, a child keeps its own size and is only placed.
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Gives the children room to share any space left over (flexible at least 1).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& hash) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

/// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Engine
