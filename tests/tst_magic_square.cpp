#include "magic_square.h"
#include "results_area.h"
#include "search_state.h"
#include "solving_command.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Grid = std::array<int, 9>; // cells 1 to 9, row by row

bool AddsUp(const Grid& g, int a, int b, int c)
{
    return g[a] + g[b] + g[c] == 15;
}

bool IsMagic(const Grid& g)
{
    return AddsUp(g, 0, 1, 2) && AddsUp(g, 3, 4, 5) && AddsUp(g, 6, 7, 8) && AddsUp(g, 0, 3, 6)
        && AddsUp(g, 1, 4, 7) && AddsUp(g, 2, 5, 8) && AddsUp(g, 0, 4, 8) && AddsUp(g, 2, 4, 6);
}

// The lines the MAX search tests before its final test, each as soon as its last cell is
// filled: the first two rows, the first column with the anti-diagonal, the second column.
bool PassesMaxCuts(const Grid& g)
{
    return AddsUp(g, 0, 1, 2) && AddsUp(g, 3, 4, 5) && AddsUp(g, 0, 3, 6) && AddsUp(g, 2, 4, 6)
        && AddsUp(g, 1, 4, 7);
}

// What is found without the program's code, over the permutations of 1..9 in lexicographic
// order, which is ascending by cell 1, then cell 2, and so on.
struct Reference {
    std::vector<Grid> squares;
    // Complete grids that MAX's cuts hand to its final test: all of them, and those up to the
    // first magic square, where the single-solution search stops.
    qint64 leftByMaxCuts = 0;
    qint64 leftByMaxCutsUpToFirstSquare = 0;
};

Reference IndependentEnumeration()
{
    Reference reference;
    Grid g;
    std::iota(g.begin(), g.end(), 1);
    do {
        if (PassesMaxCuts(g)) {
            ++reference.leftByMaxCuts;
            if (reference.squares.empty()) {
                ++reference.leftByMaxCutsUpToFirstSquare;
            }
        }
        if (IsMagic(g)) {
            reference.squares.push_back(g);
        }
    } while (std::next_permutation(g.begin(), g.end()));
    return reference;
}

std::string Rows(const Grid& g)
{
    std::string text;
    for (int cell = 0; cell < 9; ++cell) {
        text += std::to_string(g[cell]) + "  ";
        if (cell % 3 == 2) {
            text += "\r\n";
        }
    }
    return text;
}

std::string CompletionLine(int count)
{
    return "Fin de recherche de solutions( " + std::to_string(count) + " solutions trouvées).\r\n";
}

void SetGrid(const Grid& g)
{
    for (int cell = 0; cell < 9; ++cell) {
        SearchState.MagicGrid[cell / 3 + 1][cell % 3 + 1] = g[cell];
    }
}

} // namespace

Q_DECLARE_METATYPE(const SolvingCommand*)
Q_DECLARE_METATYPE(Grid)

class TestMagicSquare : public QObject {
    Q_OBJECT

    Reference reference_ = IndependentEnumeration();
    const std::vector<Grid>& squares_ = reference_.squares;

private slots:
    void independentCheckFindsTheEightSquares()
    {
        QCOMPARE(squares_.size(), std::size_t{8});
        QCOMPARE(squares_.front(), (Grid{2, 7, 6, 9, 5, 1, 4, 3, 8}));
        QCOMPARE(squares_.back(), (Grid{8, 3, 4, 1, 5, 9, 6, 7, 2}));
    }

    void allSquaresSearches_data()
    {
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::newRow("MOY") << &SolvingCommands::MagicMoy;
        QTest::newRow("MAX") << &SolvingCommands::MagicMax;
    }
    void allSquaresSearches()
    {
        QFETCH(const SolvingCommand*, command);
        std::string expected = "Solutions trouvées :\r\n\r\n";
        for (const Grid& square : squares_) {
            expected += Rows(square) + " \r\n";
        }
        expected += CompletionLine(8);
        QCOMPARE(CommandOutput(*command), expected);
        QCOMPARE(SearchState.SolutionCount, 8);
    }

    void firstSolutionOnly()
    {
        SearchState.FirstSolutionFound = true; // left over from an earlier run
        const std::string output = CommandOutput(SolvingCommands::MagicFirst);
        QCOMPARE(output, std::string("Solution trouvée :\r\n"
                                     "\r\n"
                                     "2  7  6  \r\n"
                                     "9  5  1  \r\n"
                                     "4  3  8  \r\n"
                                     "\r\n")
                     + CompletionLine(1));
        QVERIFY(SearchState.FirstSolutionFound);
        QCOMPARE(SearchState.SolutionCount, 1);
    }

    // Complete grids handed to the final test: every grid of distinct numbers (9!) for MOY;
    // for MAX those that pass its cuts, as counted by the reference enumeration; the
    // single-solution search stops handing them on after the first magic one.
    void completeGridsTested_data()
    {
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::addColumn<qint64>("tested");
        QTest::newRow("MOY") << &SolvingCommands::MagicMoy << qint64{9 * 8 * 7 * 6 * 5 * 4 * 3 * 2};
        QTest::newRow("MAX") << &SolvingCommands::MagicMax << reference_.leftByMaxCuts;
        QTest::newRow("first only") << &SolvingCommands::MagicFirst << reference_.leftByMaxCutsUpToFirstSquare;
    }
    void completeGridsTested()
    {
        QFETCH(const SolvingCommand*, command);
        QFETCH(qint64, tested);
        const std::int64_t before = CompleteTestCount;
        CommandOutput(*command);
        QCOMPARE(CompleteTestCount - before, tested);
    }

    void runningTwiceGivesTheSameText_data()
    {
        allSquaresSearches_data();
        QTest::newRow("first only") << &SolvingCommands::MagicFirst;
    }
    void runningTwiceGivesTheSameText()
    {
        QFETCH(const SolvingCommand*, command);
        QCOMPARE(CommandOutput(*command), CommandOutput(*command));
    }

    void everyPrintedGridHasFiveInTheCentre()
    {
        const QStringList lines = QString::fromStdString(CommandOutput(SolvingCommands::MagicMax)).split("\r\n");
        // Heading, blank line, then four lines a grid: three rows and the separator.
        for (int grid = 0; grid < 8; ++grid) {
            const QString middleRow = lines[2 + 4 * grid + 1];
            QCOMPARE(middleRow.split("  ").value(1), QString("5"));
        }
    }

    void partialCheck_data()
    {
        QTest::addColumn<Grid>("grid");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("holds");
        const Grid first{2, 7, 6, 9, 5, 1, 4, 3, 8};
        for (int cell = 1; cell <= 9; ++cell) {
            QTest::addRow("magic grid, cell %d", cell) << first << cell << true;
        }
        QTest::newRow("first row 1 2 4") << Grid{1, 2, 4, 9, 5, 1, 4, 3, 8} << 3 << false;
        QTest::newRow("second row fails") << Grid{2, 7, 6, 9, 5, 2, 4, 3, 8} << 6 << false;
        QTest::newRow("anti-diagonal fails though column 1 holds") << Grid{2, 7, 7, 9, 5, 1, 4, 3, 8} << 7 << false;
        QTest::newRow("column 2 fails") << Grid{2, 7, 6, 9, 5, 1, 4, 4, 8} << 8 << false;
        QTest::newRow("last row fails") << Grid{2, 7, 6, 9, 5, 1, 4, 3, 9} << 9 << false;
        QTest::newRow("cells that close no line") << Grid{9, 9, 9, 9, 9, 9, 9, 9, 9} << 5 << true;
    }
    void partialCheck()
    {
        QFETCH(Grid, grid);
        QFETCH(int, cell);
        QFETCH(bool, holds);
        SetGrid(grid);
        QCOMPARE(MagicPartialCheck(cell), holds);
        QCOMPARE(IsMagicSquare(), IsMagic(grid));
    }

    void cellValueIsFree()
    {
        SetGrid({2, 7, 6, 9, 5, 1, 4, 3, 8});
        QVERIFY(CellValueIsFree(2, 1));
        QVERIFY(!CellValueIsFree(2, 2));
        QVERIFY(CellValueIsFree(8, 9));
        QVERIFY(!CellValueIsFree(4, 9));
    }
};

QTEST_APPLESS_MAIN(TestMagicSquare)
#include "tst_magic_square.moc"
