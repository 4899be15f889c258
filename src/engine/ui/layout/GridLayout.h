#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, row by row from the top-left. The number of columns (or rows) can
// be fixed, and changed at run time; otherwise as many columns fit as the width allows.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // taken as at least 1

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // The columns and rows the current children fill.
    int ColumnCount() const;
    int RowCount() const;

private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

}  // namespace engine::ui
