/*
 * Holds the components that size their own rectangle, plus the hooks by which a LayoutElement asks
 * for a new layout. The fitters' SetLayout is called once per axis, with 0 for width and 1 for
 * height, and HashSettings feeds in the settings whose change must lead to another layout.
 */
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

// Sizes the object to what its own content asks for, read through LayoutUtility. An unconstrained
// axis returns early and keeps its size.
void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                         : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0, size);
}

void ContentSizeFitter::HashSettings(LayoutHash& hash) const {
    hash.Add(static_cast<int>(horizontalFit));
    hash.Add(static_cast<int>(verticalFit));
}

void AspectRatioFitter::SetLayout(int axis) {
    float ratio = aspectRatio;
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // The flag limits the warning to one per component, as SetLayout runs again with each rebuild.
    if (!(ratio > 0.0f)) {
        if (!warned_)
            Log::Warning("[AspectRatioFitter] '" + name() +
                         "' has an aspect ratio at or below 0; using 1");
        warned_ = true;
        ratio = 1.0f;
    }
    RectTransform& rt = rectTransform();
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            // Waits for the vertical pass, when the horizontal pass has already settled the width.
            // A width of 200 with ratio 2 gives a height of 100.
            if (axis == 1) rt.SetSizeWithCurrentAnchors(false, rt.rect().width / ratio);
            return;
        case AspectMode::HeightControlsWidth:
            if (axis == 0) rt.SetSizeWithCurrentAnchors(true, rt.rect().height * ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent:
        case AspectMode::ColumnInParent: {
            if (axis != 0) return;  // both axes at once, from the parent's size
            RectTransform* parent = rt.parent();
            if (!parent) return;
            Vector2 p = parent->rect().size();
            // With the anchors stretched over the parent, sizeDelta is the difference from the
            // parent's size, so the code below only has to write the axis that deviates.
            rt.anchorMin = {0.0f, 0.0f};
            rt.anchorMax = {1.0f, 1.0f};
            rt.anchoredPosition = {0.0f, 0.0f};
            rt.sizeDelta = {0.0f, 0.0f};
            if (aspectMode == AspectMode::ColumnInParent) {
                // The column keeps the parent's full height. In an 800 by 600 parent with ratio
                // 0.5 and minimumWidth 400, the ratio gives 300, the minimum raises it to 400, and
                // sizeDelta.x becomes -400. The outer min keeps the column from growing wider than
                // the parent.
                const float width = std::min(p.x, std::max(minimumWidth, p.y * ratio));
                rt.sizeDelta.x = width - p.x;
                return;
            }
            // The parent is wider than the ratio: fitting keeps the full height, enveloping the
            // full width.
            bool parentWider = p.y * ratio < p.x;
            // For a 200 by 100 parent and ratio 1, parentWider is true. Fitting sets sizeDelta.x
            // to 100 - 200 = -100, a 100 by 100 box; enveloping sets sizeDelta.y to 200 - 100 =
            // 100, a 200 by 200 box.
            if (parentWider == (aspectMode == AspectMode::FitInParent))
                rt.sizeDelta.x = p.y * ratio - p.x;
            else
                rt.sizeDelta.y = p.x / ratio - p.y;
            return;
        }
    }
}

void AspectRatioFitter::HashSettings(LayoutHash& hash) const {
    hash.Add(static_cast<int>(aspectMode));
    hash.Add(aspectRatio);
    hash.Add(minimumWidth);
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace Engine
