#include "fonts.h"

#include "dpi.h"
#include "text.h"

#include <string>

namespace {

// A bitmap face has no size but its own, which is wrong at any other DPI and after a move to
// another monitor: only faces that scale count.
int CALLBACK FamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found)
{
    if ((type & RASTER_FONTTYPE) == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

bool SystemHas(const std::wstring& family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FamilyFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring FamilyToAskFor(const FontText& font)
{
    for (const std::string_view family : FontFamilies(font)) {
        if (std::wstring wide = Wide(family); SystemHas(wide)) {
            return wide;
        }
    }
    // None of them: Windows picks its nearest match to the original.
    return Wide(font.Family);
}

} // namespace

HFONT MakeFont(const FontText& font, UINT dpi)
{
    const std::wstring family = FamilyToAskFor(font);
    // A negative height is the characters' own height, as the windows' pixel sizes are.
    return CreateFontW(-Scaled(font.PixelSize, dpi), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}
