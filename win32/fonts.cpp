#include "fonts.h"

#include "dpi.h"
#include "text.h"

#include <map>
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

const std::wstring& FamilyToAskFor(const FontText& font)
{
    static std::map<std::string_view, std::wstring> chosen;
    if (const auto known = chosen.find(font.Family); known != chosen.end()) {
        return known->second;
    }
    // None of them: Windows picks its nearest match to the original.
    std::wstring family = Wide(font.Family);
    for (const std::string_view candidate : FontFamilies(font)) {
        if (std::wstring wide = Wide(candidate); SystemHas(wide)) {
            family = std::move(wide);
            break;
        }
    }
    return chosen.emplace(font.Family, std::move(family)).first->second;
}

} // namespace

HFONT Fonts::At(const FontText& font, UINT dpi)
{
    if (dpi != dpi_) {
        Free();
        dpi_ = dpi;
    }
    for (const auto& [made, handle] : fonts_) {
        if (made == font) {
            return handle;
        }
    }
    // A negative height is the characters' own height, as the windows' pixel sizes are.
    const HFONT handle = CreateFontW(-Scaled(font.PixelSize, dpi), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FamilyToAskFor(font).c_str());
    fonts_.emplace_back(font, handle);
    return handle;
}

void Fonts::Free()
{
    for (const auto& [font, handle] : fonts_) {
        DeleteObject(handle);
    }
    fonts_.clear();
}
