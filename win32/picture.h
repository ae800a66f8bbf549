#pragma once

#include <windows.h>

// The About box's title picture, kept in zav.exe as PNG and decoded by Windows's imaging
// component. Above 100 % it is made from the double-size artwork, so that it stays sharp.
class TitlePicture {
public:
    TitlePicture() = default;
    TitlePicture(const TitlePicture&) = delete;
    TitlePicture& operator=(const TitlePicture&) = delete;
    ~TitlePicture();

    // Draws it at its own size for dpi from the top-left corner of area, clipped to it.
    void Draw(HDC target, const RECT& area, UINT dpi);

private:
    HBITMAP bitmap_ = nullptr;
    UINT dpi_ = 0;
};
