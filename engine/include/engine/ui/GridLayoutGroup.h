#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// Every child is sized to cellSize.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    /// Horizontal: fill a row, then the next one below.
    Axis startAxis = Axis::Horizontal;
    /// Flexible: as many columns as fit the group's width.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& hash) const override;
};

}  // namespace Engine
