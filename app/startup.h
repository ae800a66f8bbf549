#pragma once

#include "Unit3.h"
#include "ZAV.h"
#include "ZAV2.h"

// Application-wide settings made before any window exists: Qt's own texts in French,
// the forms' font and the program's icon.
void PrepareApplication();

// The three windows, created in this order and living until the program ends: the main
// window first (it becomes the one whose closing ends the program), then the About box,
// then the constraints dialog.
class ApplicationWindows {
public:
    ApplicationWindows();

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
};
