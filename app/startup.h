#pragma once

#include "Unit3.h"
#include "ZAV.h"
#include "ZAV2.h"
#include "program_core.h"

// Application-wide settings made before any window exists: Qt's own texts in French,
// the forms' font and the program's icon.
void PrepareApplication();

// The program core and the three Qt windows that draw it, created in this order and living until
// the program ends: the main window first (it becomes the one whose closing ends the program),
// then the About box, then the constraints dialog. The dialogs are hidden, not destroyed, when
// closed.
class ApplicationWindows final : public FrontEnd {
public:
    ApplicationWindows();

    ResultsArea& Results() override;
    void Redraw() override;
    void ShowModal(WindowId dialog) override;
    void Close(WindowId window) override;
    void FocusResults(std::size_t caretLine) override;

    ProgramCore Core;
    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;

private:
    QWidget& Form(WindowId window);
};
