#pragma once

#include "window_texts.h"

#include <windows.h>

#include <utility>
#include <vector>

// The fonts of one window at its DPI: one handle for each font, made the first time a control
// asks for it, from the first of FontFamilies(font) the system has (each family looked up once
// for the program). A new DPI frees the old handles.
class Fonts {
public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() { Free(); }

    HFONT At(const FontText& font, UINT dpi);

private:
    void Free();

    UINT dpi_ = 0;
    std::vector<std::pair<FontText, HFONT>> fonts_;
};
