#include "magic_square.h"

#include "results_area.h"
#include "search_state.h"

#include <bitset>
#include <string>

namespace {

constexpr std::int32_t CellCount = 9;

std::int32_t& Cell(std::int32_t k)
{
    return SearchState.MagicGrid[(k - 1) / 3 + 1][(k - 1) % 3 + 1];
}

bool AddsUpToMagicSum(std::int32_t sum)
{
    return static_cast<double>(sum) == MagicSum;
}

// Each row is appended value by value and finished by adding an empty line.
void PrintGridRows()
{
    ResultsArea& area = BoundResultsArea();
    for (std::int32_t r = 1; r <= 3; ++r) {
        for (std::int32_t c = 1; c <= 3; ++c) {
            area.AppendText(std::to_string(SearchState.MagicGrid[r][c]) + "  ");
        }
        area.AddLine("");
    }
}

} // namespace

std::int32_t RowSum(std::int32_t r)
{
    const auto& row = SearchState.MagicGrid[r];
    return row[1] + row[2] + row[3];
}

std::int32_t ColumnSum(std::int32_t c)
{
    const auto& grid = SearchState.MagicGrid;
    return grid[1][c] + grid[2][c] + grid[3][c];
}

std::int32_t DiagonalSum()
{
    return Cell(1) + Cell(5) + Cell(9);
}

std::int32_t AntiDiagonalSum()
{
    return Cell(3) + Cell(5) + Cell(7);
}

bool IsMagicSquare()
{
    for (std::int32_t i = 1; i <= 3; ++i) {
        if (!AddsUpToMagicSum(RowSum(i)) || !AddsUpToMagicSum(ColumnSum(i))) {
            return false;
        }
    }
    return AddsUpToMagicSum(DiagonalSum()) && AddsUpToMagicSum(AntiDiagonalSum());
}

bool CellValueIsFree(std::int32_t v, std::int32_t k)
{
    // Cells 1 .. k - 1 in row-major order, walked by row and column rather than by cell number.
    std::int32_t cell = 1;
    for (std::int32_t r = 1; r <= 3; ++r) {
        for (std::int32_t c = 1; c <= 3; ++c, ++cell) {
            if (cell >= k) {
                return true;
            }
            if (SearchState.MagicGrid[r][c] == v) {
                return false;
            }
        }
    }
    return true;
}

bool MagicPartialCheck(std::int32_t k)
{
    // A line is tested as soon as its last cell is filled, in the order the cells fill.
    switch (k) {
    case 3: // end of the first row
    case 6: // end of the second row
        return AddsUpToMagicSum(RowSum(k / 3));
    case 7: // first column and the anti-diagonal end here
        return AddsUpToMagicSum(ColumnSum(1)) && AddsUpToMagicSum(AntiDiagonalSum());
    case 8:
        return AddsUpToMagicSum(ColumnSum(2));
    case 9: // last column, the diagonal and the last row
        return AddsUpToMagicSum(ColumnSum(3)) && AddsUpToMagicSum(DiagonalSum()) && AddsUpToMagicSum(RowSum(3));
    default: // cells 1, 2, 4, 5 complete no line
        return true;
    }
}

void CheckAndPrintSquare()
{
    if (IsMagicSquare()) {
        PrintSquare();
    }
}

void PrintSquare()
{
    PrintGridRows();
    BoundResultsArea().AddLine(" ");
    ++SearchState.SolutionCount;
}

void PrintFirstSquare()
{
    PrintGridRows();
    BoundResultsArea().AddLine("");
    ++SearchState.SolutionCount;
    SearchState.FirstSolutionFound = true;
}

namespace {

// The line tests of cell k; at cell 9 they are the final test of a complete grid, and counted.
bool CountedPartialCheck(std::int32_t k)
{
    if (k == CellCount) {
        ++CompleteTestCount;
    }
    return MagicPartialCheck(k);
}

} // namespace

// In all three searches cell k takes 1 to 9 in ascending order and is set before it is
// tested, so the grids come out sorted by cell 1, then cell 2, and so on.

namespace {

// The numbers the cells before the current one hold, ticked off as on paper, so that "is this
// number free?" is one look-up. A cell ticks its number before going on to the next cell and
// clears it on the way back, so nothing is ticked between two searches.
std::bitset<CellCount + 1> NumbersTaken;

} // namespace

void SearchMagicMoy(std::int32_t k)
{
    for (std::int32_t v = 1; v <= 9; ++v) {
        Cell(k) = v;
        if (NumbersTaken[v]) {
            continue;
        }
        if (k == CellCount) {
            ++CompleteTestCount;
            CheckAndPrintSquare();
        } else {
            NumbersTaken[v] = true;
            SearchMagicMoy(k + 1);
            NumbersTaken[v] = false;
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}

void SearchMagicMax(std::int32_t k)
{
    for (std::int32_t v = 1; v <= 9; ++v) {
        Cell(k) = v;
        // Cell 9 completes the last lines, so a grid that passes there is magic.
        if (!CellValueIsFree(v, k) || !CountedPartialCheck(k)) {
            continue;
        }
        if (k == CellCount) {
            PrintSquare();
        } else {
            SearchMagicMax(k + 1);
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}

void SearchMagicFirst(std::int32_t k)
{
    if (!SearchState.FirstSolutionFound) {
        // Once the grid is printed the pending loops still run on, setting and testing their
        // cell, but neither print nor descend.
        for (std::int32_t v = 1; v <= 9; ++v) {
            Cell(k) = v;
            if (!CellValueIsFree(v, k) || !CountedPartialCheck(k) || SearchState.FirstSolutionFound) {
                continue;
            }
            if (k == CellCount) {
                PrintFirstSquare();
            } else {
                SearchMagicFirst(k + 1);
            }
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}
