/*
 * Text reaches a results area through AppendText, which counts line breaks before the derived
 * class stores it. The searches find their area through one shared pointer, which a
 * ResultsAreaBinding must have set first.
 */
#include "results_area.h"

#include "search_state.h"

#include <stdexcept>

void ResultsArea::Clear()
{
    finishedLines_ = 0;
    ClearText();
}

void ResultsArea::AppendText(std::string_view text)
{
    // A line break is counted only when both its characters arrive in the same call.
    for (std::size_t at = text.find(LineBreak); at != std::string_view::npos; at = text.find(LineBreak, at + 1)) {
        ++finishedLines_;
    }
    WriteText(text);
}

void ResultsArea::AddLine(std::string_view line)
{
    std::string addition;
    addition.reserve(line.size() + LineBreak.size());
    // After "2  7  6  ", adding "" appends just the line break; on an empty text, adding "a"
    // writes "a" and then the break.
    if (LastLineIsEmpty()) {
        addition.append(line).append(LineBreak);
    } else {
        addition.append(LineBreak).append(line);
    }
    AppendText(addition);
}

void TextResultsArea::ClearText()
{
    text_.clear();
}

void TextResultsArea::WriteText(std::string_view text)
{
    text_.append(text);
}

bool TextResultsArea::LastLineIsEmpty() const
{
    return text_.empty() || text_.ends_with(LineBreak);
}

namespace {
ResultsArea* boundArea = nullptr;
}

ResultsArea& BoundResultsArea()
{
    if (boundArea == nullptr) {
        throw std::logic_error("a search ran with no results area bound");
    }
    return *boundArea;
}

ResultsAreaBinding::ResultsAreaBinding(ResultsArea& area)
    : previous_(boundArea)
{
    // Bindings must end in reverse order of creation, as nested scopes ensure, for the right area
    // to come back.
    boundArea = &area;
}

ResultsAreaBinding::~ResultsAreaBinding()
{
    boundArea = previous_;
}

void ReportSearchEnd()
{
    // "solutions" stays plural whatever the count, 1 included.
    BoundResultsArea().AddLine("Fin de recherche de solutions( " + std::to_string(SearchState.SolutionCount)
                               + " solutions trouvées).");
}
