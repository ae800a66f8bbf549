#pragma once

#include "edit_results_area.h"
#include "forms.h"
#include "picture.h"
#include "program_core.h"

#include <windows.h>

#include <array>

// The program's three windows drawn by Windows itself: made at start-up from the core's
// description, Form1 first, and drawing the core's state; every user action and key goes to
// the core, which decides what it does.
class Win32FrontEnd final : public FrontEnd {
public:
    Win32FrontEnd();
    Win32FrontEnd(const Win32FrontEnd&) = delete;
    Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

    // Shows the main window and runs the message loop until it closes; returns the exit code.
    int Run();

    HWND Handle(WindowId window)
    {
        MakeDialogs();
        return forms_[Index(window)].Handle;
    }

    ResultsArea& Results() override { return results_; }
    void Redraw() override;
    void ShowModal(WindowId dialog) override;
    void Close(WindowId window) override;
    void FocusResults(std::size_t caretLine) override;

private:
    static constexpr std::size_t Index(WindowId window) { return static_cast<std::size_t>(window); }
    Form& FormOf(WindowId window) { return forms_[Index(window)]; }
    static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Answer(Form& form, UINT message, WPARAM wParam, LPARAM lParam);
    void Clicked(Form& form, HWND control);
    void HideDialog(Form& dialog);
    // The dialog shown modally, if one is.
    Form* OpenDialog();
    // The focus where the dialog last had it, or on its first tab stop.
    void FocusInDialog(Form& dialog);
    // Makes the two dialogs, hidden, Form2 then Form3, once: soon after the main window is
    // drawn (Run), or sooner where one is needed.
    void MakeDialogs();
    // Form3's check box as the core has it, once that dialog is made.
    void ShowCheckBox();
    // A key of a dialog that the core answers (dialog_keys.cpp); false for the others.
    bool AnswerDialogKey(Form& dialog, const MSG& message);

    std::array<Form, 3> forms_;
    EditResultsArea results_;
    TitlePicture picture_;
    bool resultsNamed_ = false; // the results' accessible name is set
    bool pictureNamed_ = false; // and the picture's
    bool dialogsMade_ = false;
    ProgramCore core_;
};
