/*
 * Builds the solving commands as constants that pair heading lines with a search function, and
 * runs them in two steps: headings first, then the search. Output goes to whichever results area
 * is bound, and the count lives in the shared SearchState, so two runs must not overlap.
 */
#include "solving_command.h"

#include "results_area.h"
#include "search_state.h"
#include "magic_square.h"
#include "send_more_money.h"

namespace {
// The empty last entry leaves a blank line under the headings, because the line before it is
// already finished.
constexpr std::string_view SendMoreHeadings[] = {"Solutions trouvées :", "  D   E   Y   N   R   O   S   M", ""};
constexpr std::string_view MagicHeadings[] = {"Solutions trouvées :", ""};
constexpr std::string_view MagicFirstHeadings[] = {"Solution trouvée :", ""};
} // namespace

namespace SolvingCommands {
const SolvingCommand SendMoreExhaustive{SendMoreHeadings, false, SearchSendMoreExhaustive};
const SolvingCommand SendMoreMax{SendMoreHeadings, false, SearchSendMoreMax};
const SolvingCommand SendMoreMoy{SendMoreHeadings, false, SearchSendMoreMoy};
const SolvingCommand MagicMax{MagicHeadings, false, SearchMagicMax};
const SolvingCommand MagicMoy{MagicHeadings, false, SearchMagicMoy};
const SolvingCommand MagicFirst{MagicFirstHeadings, true, SearchMagicFirst};
} // namespace SolvingCommands

void WriteHeadings(const SolvingCommand& command)
{
    ResultsArea& area = BoundResultsArea();
    area.Clear();
    for (std::string_view line : command.HeadingLines) {
        area.AddLine(line);
    }
}

void RunSearch(const SolvingCommand& command)
{
    SearchState.SolutionCount = 0;
    if (command.ResetsFirstSolutionFound) {
        SearchState.FirstSolutionFound = false;
    }
    command.Search(1);
}

std::string CommandOutput(const SolvingCommand& command)
{
    TextResultsArea area;
    // Must come before WriteHeadings, which asks BoundResultsArea() for its target. Declared after
    // area, so it is destroyed first.
    const ResultsAreaBinding binding(area);
    WriteHeadings(command);
    RunSearch(command);
    return area.Text();
}
