/*
 * ClearText and WriteText touch only the string and raise a flag; Show lowers it and hands the
 * EDIT the whole text, with redrawing off until it is in.
 */
#include "edit_results_area.h"

#include "text.h"

void EditResultsArea::Show()
{
    if (!changed_) {
        return;
    }
    changed_ = false;
    SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(edit_, Wide(text_).c_str());
    SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(edit_, nullptr, TRUE);
}

void EditResultsArea::ClearText()
{
    text_.clear();
    changed_ = true;
}

void EditResultsArea::WriteText(std::string_view text)
{
    text_ += text;
    changed_ = true;
}

bool EditResultsArea::LastLineIsEmpty() const
{
    return text_.empty() || text_.back() == '\n';
}
