#pragma once

#include "results_area.h"

#include <windows.h>

#include <string>

// The results as the searches write them, kept here and written into the EDIT all at once when
// shown: adding each piece to the control as it comes is several times slower.
class EditResultsArea final : public ResultsArea {
public:
    void Attach(HWND edit) { edit_ = edit; }
    // Writes what changed since the last showing into the EDIT.
    void Show();
    // The text as the searches wrote it, shown or not yet.
    const std::string& Text() const { return text_; }

protected:
    void ClearText() override;
    void WriteText(std::string_view text) override;
    bool LastLineIsEmpty() const override;

private:
    HWND edit_ = nullptr;
    std::string text_;
    bool changed_ = false;
};
