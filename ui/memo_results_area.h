#pragma once

#include "results_area.h"

class QPlainTextEdit;

// The results area of the main window: the searches' lines go straight into the text view.
class MemoResultsArea final : public ResultsArea {
public:
    explicit MemoResultsArea(QPlainTextEdit& memo);

protected:
    void ClearText() override;
    void WriteText(std::string_view text) override;
    bool LastLineIsEmpty() const override;

private:
    QPlainTextEdit& memo_;
};
