#pragma once

#include <cstddef>
#include <vector>

// A rows x cols grid of values addressed row first, stored row by row; the shape of the saved and
// generated terrain, building and enabled-state grids.
template <typename T>
struct Grid {
    int rows = 0;
    int cols = 0;
    std::vector<T> cells;

    Grid() = default;
    Grid(int rowCount, int colCount, T fill)
        : rows(rowCount < 0 ? 0 : rowCount),
          cols(colCount < 0 ? 0 : colCount),
          cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), fill) {}

    bool InRange(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    T& At(int row, int col) { return cells[Index(row, col)]; }
    const T& At(int row, int col) const { return cells[Index(row, col)]; }
    bool operator==(const Grid&) const = default;

private:
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    }
};
