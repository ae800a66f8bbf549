#pragma once

#include <cstdint>

// The 3 x 3 magic square. The searches fill SearchState.MagicGrid with 1 to 9, cell by cell in
// row-major order (cell k is row (k - 1) / 3 + 1, column (k - 1) % 3 + 1), and write every
// grid whose rows, columns and diagonals all add up to MagicSum into the bound results area.

// The sum of each line: 1 + 2 + ... + 9 shared by three rows.
inline constexpr double MagicSum = 15.0;

std::int32_t RowSum(std::int32_t r);
std::int32_t ColumnSum(std::int32_t c);
// Cells 1, 5, 9: top left to bottom right.
std::int32_t DiagonalSum();
// Cells 3, 5, 7: top right to bottom left.
std::int32_t AntiDiagonalSum();

// Every row, column and diagonal adds up to MagicSum.
bool IsMagicSquare();
// Value v is not in cells 1 .. k - 1.
bool CellValueIsFree(std::int32_t v, std::int32_t k);
// The lines completed by filling cell k add up to MagicSum (always true where none is).
bool MagicPartialCheck(std::int32_t k);

// Prints the grid when it is magic.
void CheckAndPrintSquare();
// Prints the grid, a separator line " ", and counts it.
void PrintSquare();
// Prints the grid, an empty separator line, counts it and stops the single-solution search.
void PrintFirstSquare();

// Never tries a value already placed; tests complete grids.
void SearchMagicMoy(std::int32_t k);
// As Moy, and cuts a branch as soon as a completed line fails.
void SearchMagicMax(std::int32_t k);
// Max, printing only the first grid found.
void SearchMagicFirst(std::int32_t k);
