/*
 * Arranges children in equal cells, filling each row before starting the next.
 * CalculateLayoutInput reports the space wanted, and SetLayout later positions the children; both
 * take their counts from CellCounts, except that the width request works out its own columns. In
 * flexible mode the column count depends on the rectangle's current width, so the width must be
 * set before heights are calculated.
 */
#include "engine/ui/layout/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Rounds up for counts of zero or more: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A
// divisor of zero or less returns a unchanged.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

void GridLayout::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // The width is not settled yet, so a flexible grid accepts a single column but prefers
            // a roughly square block: 7 children give ceil(2.65) = 3 columns.
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // Each column is counted with a gap after it, so one gap is taken off again: 3 columns of
        // 100 with spacing 10 ask for 330 - 10 = 320, plus padding.
        SetLayoutInput(
            padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) -
                spacing.x,
            -1, 0);
        return;
    }
    int columns, rows;
    CellCounts(count, columns, rows);
    if (constraint == Constraint::FixedRowCount) rows = fixed;
    // Minimum and preferred height are equal, so a parent sees no range in which to shrink the
    // grid.
    const float space = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInput(space, space, -1, 1);
}

void GridLayout::CellCounts(int childCount, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    const Vec2 size = OwnSize();
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDiv(childCount, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDiv(childCount, rows));
    } else {
        const float step = cellSize.x + spacing.x;
        // Adding one spacing makes up for the last column having no gap after it: width 320
        // without padding, cells 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact
        // fit from rounding down to 2. A step of zero or less would break the division, so the
        // child count below becomes the limit.
        columns = step <= 0 ? INT_MAX
                            : std::max(1, static_cast<int>(std::floor(
                                              (size.x - padding.Horizontal() + spacing.x + 0.001f) / step)));
        columns = std::min(columns, std::max(1, childCount));
        rows = std::max(1, CeilDiv(childCount, columns));
    }
}

int GridLayout::ColumnCount() const {
    int columns, rows;
    CellCounts(static_cast<int>(RectChildren().size()), columns, rows);
    return columns;
}

int GridLayout::RowCount() const {
    int columns, rows;
    CellCounts(static_cast<int>(RectChildren().size()), columns, rows);
    return rows;
}

void GridLayout::SetLayout(int axis) {
    const auto children = RectChildren();
    const int count = static_cast<int>(children.size());
    // With no children the upper bound of the clamp below would be 0, less than its lower bound of
    // 1.
    if (count == 0) return;
    int columns, rows;
    CellCounts(count, columns, rows);
    const int usedColumns = std::clamp(columns, 1, count);
    // Aligns the cells really occupied, not the configured grid: 5 children with 4 fixed rows get
    // 2 columns and so use 3 rows.
    const int usedRows = std::clamp(rows, 1, CeilDiv(count, usedColumns));
    const float required =
        axis == 0
            ? static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x
            : static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
    const float start = StartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        const int column = i % usedColumns;
        const int row = i / usedColumns;
        if (axis == 0) {
            SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                              start + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        } else {
            SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                              start + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
        }
    }
}

}  // namespace engine::ui
