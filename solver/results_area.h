#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lines of the results text end with a carriage return and a line feed.
inline constexpr std::string_view LineBreak = "\r\n";

// Where the solving commands and the searches write their findings: a text that only
// ever grows at its end, line by line or piece by piece.
class ResultsArea {
public:
    virtual ~ResultsArea() = default;

    // Empties the text.
    void Clear();

    // Appends text at the very end, with no line break.
    void AppendText(std::string_view text);

    // Adds a line. After a finished line (or on an empty text) the line is written with its own
    // line break; after an unfinished line a line break comes first and the new line stays
    // unfinished. So adding "" after an unfinished line only finishes that line.
    void AddLine(std::string_view line);

    // How many lines the text holds that end with a line break.
    std::size_t FinishedLines() const { return finishedLines_; }

protected:
    // What each kind of results area does to its own text.
    virtual void ClearText() = 0;
    virtual void WriteText(std::string_view text) = 0;
    // True when the text is empty or ends with a line break.
    virtual bool LastLineIsEmpty() const = 0;

private:
    std::size_t finishedLines_ = 0;
};

// A results area that keeps its text in memory.
class TextResultsArea final : public ResultsArea {
public:
    const std::string& Text() const { return text_; }

protected:
    void ClearText() override;
    void WriteText(std::string_view text) override;
    bool LastLineIsEmpty() const override;

private:
    std::string text_;
};

// The results area the searches write into, as bound by the innermost ResultsAreaBinding.
ResultsArea& BoundResultsArea();

// Binds a results area for the searches while it lives; the previous binding comes back after.
class ResultsAreaBinding {
public:
    explicit ResultsAreaBinding(ResultsArea& area);
    ~ResultsAreaBinding();
    ResultsAreaBinding(const ResultsAreaBinding&) = delete;
    ResultsAreaBinding& operator=(const ResultsAreaBinding&) = delete;

private:
    ResultsArea* previous_;
};

// Adds the line that closes every search, with the number of solutions found.
void ReportSearchEnd();
