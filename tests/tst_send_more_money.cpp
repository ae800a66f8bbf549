/*
 * Checks the SEND + MORE = MONEY solvers against a brute-force enumeration that uses none of their
 * code. initTestCase runs that enumeration with and without distinct digits and keeps the results,
 * which the tests turn into the exact expected text and, for MAX, into the expected number of
 * final tests. Other tests call the column check, the digit checks, the leaf test and the
 * recursive search directly, after SetDigits has written the letters into the global SearchState.
 * That state carries over between tests, so init sets the distinct-letters flag again before each
 * row, and tests that need it off change it themselves.
 */
#include "results_area.h"
#include "search_state.h"
#include "send_more_money.h"
#include "solving_command.h"

#include <QTest>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using Digits = std::array<int, 8>; // D, E, Y, N, R, O, S, M

// Reads the digits from the most significant down: {5, 6, 7} gives 5, then 56, then 567.
int Number(std::initializer_list<int> digits)
{
    int value = 0;
    for (int digit : digits) {
        value = value * 10 + digit;
    }
    return value;
}

bool AllDifferent(const Digits& x)
{
    // A set drops repeats, so a single repeated digit makes it smaller than eight.
    return std::set<int>(x.begin(), x.end()).size() == x.size();
}

// What is found without any of the program's code, over every assignment in ascending order of
// D, E, Y, N, R, O, S, M.
struct Reference {
    // Every assignment that makes the sum hold.
    std::vector<Digits> solutions;
    // The complete assignments that MAX's cuts leave for its final test: distinct digits whose
    // units, tens and hundreds columns add up.
    qint64 leftByMaxCuts = 0;
};

Reference IndependentEnumeration(bool allDifferent)
{
    Reference reference;
    Digits x{};
    // The names are references into x, so the loops write the array itself, and AllDifferent(x)
    // and push_back(x) see the current digits.
    auto& [d, e, y, n, r, o, s, m] = x;
    // The nesting order, with D slowest and M fastest, fixes the order of the solutions. The tests
    // compare whole texts, so it must match the order in which the solvers print.
    for (d = 0; d < 10; ++d)
        for (e = 0; e < 10; ++e)
            for (y = 0; y < 10; ++y)
                for (n = 0; n < 10; ++n)
                    for (r = 0; r < 10; ++r)
                        for (o = 0; o < 10; ++o)
                            for (s = 0; s < 10; ++s)
                                for (m = 0; m < 10; ++m) {
                                    // Compares only the last digits of each partial sum, as the
                                    // carry belongs to the next column. For 7, 5, 2, 6, 8, 0: 7 +
                                    // 5 = 12 ends in 2, 67 + 85 = 152 ends in 52, and 567 + 85 =
                                    // 652. S and M play no part beyond being distinct. The costly
                                    // set comes last, and the count is taken before the full sum
                                    // can skip the assignment.
                                    if ((d + e) % 10 == y && (Number({n, d}) + Number({r, e})) % 100 == Number({e, y})
                                        && (Number({e, n, d}) + Number({o, r, e})) % 1000 == Number({n, e, y})
                                        && AllDifferent(x)) {
                                        ++reference.leftByMaxCuts;
                                    }
                                    // Leading zeros are allowed, so M = 0 can solve it: 7531 +
                                    // 0825 = 08356 is the first solution with distinct digits.
                                    if (Number({s, e, n, d}) + Number({m, o, r, e}) != Number({m, o, n, e, y})) {
                                        continue;
                                    }
                                    if (allDifferent && !AllDifferent(x)) {
                                        continue;
                                    }
                                    reference.solutions.push_back(x);
                                }
    return reference;
}

std::string SolutionLine(const Digits& digits)
{
    std::string line = "  ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        line += (i == 0 ? "" : " * ") + std::to_string(digits[i]);
    }
    return line;
}

std::string ExpectedOutput(const std::vector<Digits>& solutions)
{
    // Three lines come before the solutions, the third one empty; HeadingLineCount has to agree
    // with this text.
    std::string text = "Solutions trouvées :\r\n  D   E   Y   N   R   O   S   M\r\n\r\n";
    for (const Digits& solution : solutions) {
        text += SolutionLine(solution) + "\r\n";
    }
    return text + "Fin de recherche de solutions( " + std::to_string(solutions.size()) + " solutions trouvées).\r\n";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Keeps empty lines, which the heading count relies on. Text after the last \r\n is dropped,
    // so a closing line without its break would be missing from the result.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

constexpr std::size_t HeadingLineCount = 3;

void SetDigits(const Digits& digits)
{
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // LetterValues is indexed by level, from 1 for D to 8 for M, while Digits starts at 0.
        SearchState.LetterValues[i + 1] = digits[i];
    }
}

} // namespace

// Needed for these types to serve as test data columns. It stands outside the unnamed namespace
// because the macro specializes a Qt template at global scope.
Q_DECLARE_METATYPE(const SolvingCommand*)
Q_DECLARE_METATYPE(Digits)

class TestSendMoreMoney : public QObject {
    Q_OBJECT

    Reference distinct_;
    std::vector<Digits> distinctSolutions_;
    std::vector<Digits> allSolutions_;

private slots:
    void initTestCase()
    {
        // Each call goes through 10^8 assignments, so both run once for the whole class. QtTest
        // calls this before the _data functions, one of which reads distinct_.leftByMaxCuts.
        distinct_ = IndependentEnumeration(true);
        distinctSolutions_ = distinct_.solutions;
        allSolutions_ = IndependentEnumeration(false).solutions;
    }

    void init() { SearchState.AllDifferentRequired = true; }

    void strategiesListTheSameSolutions_data()
    {
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::newRow("exhaustive") << &SolvingCommands::SendMoreExhaustive;
        QTest::newRow("MOY") << &SolvingCommands::SendMoreMoy;
        QTest::newRow("MAX") << &SolvingCommands::SendMoreMax;
    }
    void strategiesListTheSameSolutions()
    {
        QFETCH(const SolvingCommand*, command);
        const std::string output = CommandOutput(*command);
        QCOMPARE(output, ExpectedOutput(distinctSolutions_));
        QCOMPARE(SearchState.SolutionCount, 25);

        const std::vector<std::string> lines = Lines(output);
        // 3 heading lines, 25 solutions and the closing line make 29. The fixed lines below do not
        // depend on the enumeration, so they would also reveal a mistake in it.
        QCOMPARE(lines.size(), HeadingLineCount + 25 + 1);
        QCOMPARE(lines[HeadingLineCount], std::string("  1 * 5 * 6 * 3 * 2 * 8 * 7 * 0"));
        QCOMPARE(lines[HeadingLineCount + 15], std::string("  7 * 5 * 2 * 6 * 8 * 0 * 9 * 1"));
        QCOMPARE(lines[HeadingLineCount + 24], std::string("  9 * 8 * 7 * 4 * 3 * 6 * 5 * 0"));
        QCOMPARE(lines.back(), std::string("Fin de recherche de solutions( 25 solutions trouvées)."));
        // Only the classic solution has M = 1.
        for (std::size_t i = HeadingLineCount; i < HeadingLineCount + 25; ++i) {
            // M is printed last, so the line's last character is its digit.
            QCOMPARE(lines[i].back(), i == HeadingLineCount + 15 ? '1' : '0');
        }
    }

    void exhaustiveWithoutDistinctLettersListsRepeatedDigits()
    {
        SearchState.AllDifferentRequired = false;
        const std::string output = CommandOutput(SolvingCommands::SendMoreExhaustive);
        QCOMPARE(output, ExpectedOutput(allSolutions_));

        const std::vector<std::string> lines = Lines(output);
        QVERIFY(allSolutions_.size() > 1000);
        QCOMPARE(lines[HeadingLineCount], std::string("  0 * 0 * 0 * 0 * 0 * 0 * 0 * 0"));
        QCOMPARE(lines[HeadingLineCount + 1], std::string("  0 * 0 * 0 * 0 * 0 * 0 * 9 * 1"));
        // The line before the closing one: 8999 + 0999 = 09998, the last solution in ascending
        // order.
        QCOMPARE(lines[lines.size() - 2], std::string("  9 * 9 * 8 * 9 * 9 * 9 * 8 * 0"));
        QCOMPARE(SearchState.SolutionCount, static_cast<int>(allSolutions_.size()));
    }

    // Each strategy hands its final test exactly the complete assignments its cuts leave: all
    // 10^8 without cuts; the 10 * 9 * ... * 3 with distinct digits for MOY; for MAX those that
    // the reference enumeration finds its cuts leave. A search that skipped work, or did more,
    // changes its figure.
    void completeAssignmentsTested_data()
    {
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::addColumn<bool>("allDifferent");
        QTest::addColumn<qint64>("tested");
        QTest::newRow("exhaustive") << &SolvingCommands::SendMoreExhaustive << true << qint64{100'000'000};
        QTest::newRow("exhaustive, letters may repeat")
            << &SolvingCommands::SendMoreExhaustive << false << qint64{100'000'000};
        // Eight letters drawn from ten digits without repeats: 1,814,400 assignments.
        QTest::newRow("MOY") << &SolvingCommands::SendMoreMoy << true << qint64{10 * 9 * 8 * 7 * 6 * 5 * 4 * 3};
        QTest::newRow("MAX") << &SolvingCommands::SendMoreMax << true << distinct_.leftByMaxCuts;
    }
    void completeAssignmentsTested()
    {
        QFETCH(const SolvingCommand*, command);
        QFETCH(bool, allDifferent);
        QFETCH(qint64, tested);
        SearchState.AllDifferentRequired = allDifferent;
        // The counter keeps running from one command to the next, so only the difference belongs
        // to this run.
        const std::int64_t before = CompleteTestCount;
        CommandOutput(*command);
        QCOMPARE(CompleteTestCount - before, tested);
    }

    void runningTwiceGivesTheSameText_data() { strategiesListTheSameSolutions_data(); }
    void runningTwiceGivesTheSameText()
    {
        QFETCH(const SolvingCommand*, command);
        // Both arguments are full runs, so digits or a solution count left by one must not show in
        // the other.
        QCOMPARE(CommandOutput(*command), CommandOutput(*command));
    }

    // The column tests must keep every solution and cut what a failed column rules out.
    void columnTests_data()
    {
        QTest::addColumn<Digits>("digits");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("holds");
        const Digits classic{7, 5, 2, 6, 8, 0, 9, 1};
        // A correct solution must pass at each level, or the search would cut the branch that
        // leads to it.
        for (int level = 1; level <= 8; ++level) {
            QTest::addRow("classic solution, level %d", level) << classic << level << true;
        }
        // Level 3 sets Y, the first point at which D, E and Y are all known. In the same way R
        // completes the tens at level 5 and O the hundreds at level 6.
        QTest::newRow("units: 7 + 5 does not end in 3") << Digits{7, 5, 3, 6, 8, 0, 9, 1} << 3 << false;
        QTest::newRow("units with a carry: 9 + 9 ends in 8") << Digits{9, 9, 8, 0, 0, 0, 0, 0} << 3 << true;
        QTest::newRow("tens: 67 + 95 does not end in 52") << Digits{7, 5, 2, 6, 9, 0, 9, 1} << 5 << false;
        QTest::newRow("hundreds: 567 + 185 does not end in 652") << Digits{7, 5, 2, 6, 8, 1, 9, 1} << 6 << false;
        // 1 + 1 does not end in 1, yet level 7 sets S, which completes no column, so the check
        // passes.
        QTest::newRow("levels with no column ignore a wrong sum") << Digits{1, 1, 1, 1, 1, 1, 1, 1} << 7 << true;
        // 8567 + 1085 = 9652, not 10652: only the thousands are wrong, which the earlier columns
        // cannot show.
        QTest::newRow("whole sum at the last level") << Digits{7, 5, 2, 6, 8, 0, 8, 1} << 8 << false;
    }
    void columnTests()
    {
        QFETCH(Digits, digits);
        QFETCH(int, level);
        QFETCH(bool, holds);
        SetDigits(digits);
        QCOMPARE(SendMorePartialCheck(level), holds);
    }

    void distinctness_data()
    {
        QTest::addColumn<Digits>("digits");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("allDifferent");
        QTest::newRow("first level is always free") << Digits{3, 3, 3, 3, 3, 3, 3, 3} << 3 << 1 << true << false;
        QTest::newRow("taken by D") << Digits{3, 1, 2, 4, 5, 6, 7, 8} << 3 << 4 << false << true;
        // The 3 sits at level 8, while a digit tried at level 4 is compared only with levels 1 to
        // 3. Values left over from an earlier branch must not block it.
        QTest::newRow("taken only by a later level") << Digits{0, 1, 2, 4, 5, 6, 7, 3} << 3 << 4 << true << true;
        QTest::newRow("last two equal") << Digits{0, 1, 2, 4, 5, 6, 7, 7} << 7 << 8 << false << false;
    }
    void distinctness()
    {
        QFETCH(Digits, digits);
        QFETCH(int, digit);
        QFETCH(int, level);
        QFETCH(bool, free);
        QFETCH(bool, allDifferent);
        SetDigits(digits);
        QCOMPARE(DigitIsFree(digit, level), free);
        QCOMPARE(AllLettersDifferent(), allDifferent);
    }

    // The commands start at level 1, but a search started deeper finishes the given digits.
    void exhaustiveSearchFromADeeperLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lastO"); // the digit O has afterwards: the last tried if the search set it
        // Started at level 6, the search itself runs through O and leaves 9 there; started at 7 or
        // 8, it leaves the 0 that was given.
        QTest::newRow("from O") << 6 << 9;
        QTest::newRow("from S") << 7 << 0;
        QTest::newRow("from M") << 8 << 0;
    }
    void exhaustiveSearchFromADeeperLevel()
    {
        QFETCH(int, level);
        QFETCH(int, lastO);
        TextResultsArea area;
        const ResultsAreaBinding binding(area);
        SearchState.SolutionCount = 0;
        // M starts at 0 rather than 1, so the search has to find the 1 itself.
        SetDigits({7, 5, 2, 6, 8, 0, 9, 0});
        SearchSendMoreExhaustive(level);
        QCOMPARE(area.Text(), std::string("  7 * 5 * 2 * 6 * 8 * 0 * 9 * 1\r\n"));
        QCOMPARE(SearchState.LetterValues[8], 9);
        // Holds in all three rows: from O or S it is the last digit tried, from M it is the 9
        // given above.
        QCOMPARE(SearchState.LetterValues[7], 9);
        QCOMPARE(SearchState.LetterValues[6], lastO);
    }

    void searchesLeaveTheLastDigitsTried()
    {
        CommandOutput(SolvingCommands::SendMoreExhaustive);
        for (int level = 1; level <= 8; ++level) {
            // The exhaustive search cuts nothing, so the loop at each level runs to 9 and the
            // value stays there.
            QCOMPARE(SearchState.LetterValues[level], 9);
        }
    }

    void leafTestFollowsTheDistinctnessFlag_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("printed");
        QTest::newRow("required: repeated digits rejected") << true << false;
        QTest::newRow("not required: repeated digits printed") << false << true;
    }
    void leafTestFollowsTheDistinctnessFlag()
    {
        QFETCH(bool, required);
        QFETCH(bool, printed);
        TextResultsArea area;
        const ResultsAreaBinding binding(area);
        SearchState.AllDifferentRequired = required;
        SearchState.SolutionCount = 0;
        SetDigits({0, 0, 0, 0, 0, 0, 9, 1}); // 9000 + 1000 = 10000
        // Called directly, with no search around it, so the area holds just the solution line, or
        // nothing when the repeated zeros are rejected.
        CheckCompleteAssignment();
        QCOMPARE(area.Text(), printed ? std::string("  0 * 0 * 0 * 0 * 0 * 0 * 9 * 1\r\n") : std::string());
        QCOMPARE(SearchState.SolutionCount, printed ? 1 : 0);
    }
};

QTEST_APPLESS_MAIN(TestSendMoreMoney)
#include "tst_send_more_money.moc"
