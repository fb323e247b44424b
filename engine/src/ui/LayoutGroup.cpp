/*
 * Places children in a row or a column and supplies the base that other layout groups build on.
 * For each axis, CalculateLayoutInput first adds up what the children want and stores the totals
 * through SetLayoutInput; SetLayout then reads those totals and divides the actual size. The order
 * matters, since SetLayout does not compute the totals itself. Both take their children from
 * LayoutChildren, so they agree on who takes part.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

namespace {
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Returns the children that take part, in hierarchy order. Inactive ones are left out, and so are
// those with an enabled LayoutElement that sets ignoreLayout; a disabled element has no say.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& o = gameObject();
    for (int i = 0; i < o.childCount(); ++i) {
        GameObject& child = o.GetChild(i);
        if (!child.activeInHierarchy()) continue;
        bool ignored = false;
        for (LayoutElement* le : child.GetComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout) ignored = true;
        if (!ignored) out.push_back(&child.rectTransform());
    }
    return out;
}

void LayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(padding.left);
    hash.Add(padding.right);
    hash.Add(padding.top);
    hash.Add(padding.bottom);
    hash.Add(static_cast<int>(childAlignment));
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the alignment as a cell in a 3 by 3 table, numbered row by row, and returns 0, 0.5 or 1.
// The value 5 has remainder 2 and quotient 1, so it gives 1.0 horizontally and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content; requiredSpace must not include the
// padding, which is added here. With a size of 300, padding of 10 on both sides and 200 required,
// the surplus is 80, and centring starts at 10 + 40 = 50. Content that is too large makes the
// surplus negative, so centred content sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float padded = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rectTransform().rect().size(), axis);
    float surplus = available - padded;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size is read before the other overload changes the anchors. A stretched child would
    // otherwise lose the size it had from its parent.
    SetChildAlongAxis(child, axis, pos, Axis(child.rect().size(), axis));
}

// Here pos is the distance from the parent's left or top edge to the same edge of the child.
// Setting both anchors to one point makes sizeDelta the real size, and the pivot term is needed
// because anchoredPosition refers to the pivot.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        // The y axis points up, so distances from the top become negative. With pos 10, size 40
        // and a pivot of 0.5 the result is -10 - 20 = -30.
        child.anchoredPosition.y = -pos - size * (1.0f - child.pivot.y);
    }
}

// ---- horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& hash) const {
    LayoutGroup::HashSettings(hash);
    hash.Add(spacing);
    hash.Add(childControlWidth);
    hash.Add(childControlHeight);
    hash.Add(childForceExpandWidth);
    hash.Add(childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // The group leaves this child's size alone, so its present size serves as both minimum and
        // preferred, and it does not stretch by itself.
        min = preferred = Axis(child.rect().size(), axis);
        flexible = 0.0f;
    }
    // Forced expansion gives a child at least one share of the spare room, even if it asked for
    // none.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // The main axis stacks the children; the other axis takes the largest.
    bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(totalMin, min + pad);
            totalPreferred = std::max(totalPreferred, preferred + pad);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, one too many. Three children of 50 with spacing 10 and
    // padding of 20 come to 200 - 10 = 190. Without children nothing was added, so nothing may be
    // taken off.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below the minimum, which SetLayout relies on when it
    // interpolates between the two.
    SetLayoutInput(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    float size = Axis(rectTransform().rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = LayoutChildren();

    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner space, others stop at their preferred size. With
            // 180 inside, a minimum of 50 and 100 preferred, the child gets 100, or 180 if
            // flexible. A minimum larger than the inner space wins, and the child overflows.
            float space = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = StartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(*child, axis, start, space);
            } else {
                float own = Axis(child->rect().size(), axis);
                // A child that keeps its own size is aligned within the space it was given,
                // instead of being stretched to it.
                SetChildAlongAxis(*child, axis, start + (space - own) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    // These totals already contain the padding and come from the CalculateLayoutInput call for
    // this same axis.
    float totalPreferred = totalPreferredSize(axis);
    float totalMin = totalMinSize(axis);
    float totalFlexible = totalFlexibleSize(axis);
    float flexibleShare = 0.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        // Spare room goes to the flexible children if there are any; otherwise the whole block is
        // aligned. The padding is subtracted because StartOffset adds it again. With 60 to spare
        // and a flexible total of 3, one share is 20.
        if (totalFlexible == 0)
            pos = StartOffset(axis, totalPreferred - pad);
        else if (totalFlexible > 0)
            flexibleShare = surplus / totalFlexible;
    }
    float minToPreferred = 0.0f;
    // Tells how far the children can grow from minimum to preferred. A size of 150 between totals
    // of 100 and 200 gives 0.5, so each child gets half of its own difference. Equal totals are
    // skipped to avoid dividing by zero.
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = Axis(child->rect().size(), axis);
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the space assigned, not by the child's own size, so children the group does
        // not control still keep their slots.
        pos += childSize + spacing;
    }
}

}  // namespace Engine
