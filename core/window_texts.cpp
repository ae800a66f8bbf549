/*
 * Constant tables hold the menus, windows, controls and fonts, and the functions hand out
 * references, spans and pointers into them, which stay valid for the whole run. Menus and windows
 * are fetched by using the enum value as an index, so table order matters there, while items and
 * controls are found by a linear search that throws std::logic_error when nothing matches. The
 * caption functions read the access key out of the same strings the tables hold.
 */
#include "window_texts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr MenuItemText FichierItems[] = {
    {ItemId::Contraintes1, "Contraintes1", "&Contraintes"},
    {ItemId::Quitter1, "Quitter1", "&Quitter"},
};
constexpr MenuItemText SendMoreItems[] = {
    {ItemId::Rsoudreleproblme1, "Rsoudreleproblme1", "&Résoudre le problème"},
    {ItemId::Mthode11, "Mthode11", "Résolution avec une optimisation &MAX"},
    {ItemId::Mthode21, "Mthode21", "Résolution avec une optimisation M&OY"},
    {ItemId::Mthode31, "Mthode31", "Résolution &sans optimisation"},
};
constexpr MenuItemText MagicItems[] = {
    {ItemId::RsolutionavecuneoptimisationMAX1, "RsolutionavecuneoptimisationMAX1",
     "Résolution avec une optimisation &MAX"},
    {ItemId::RsolutionavecuneoptimisationMOY1, "RsolutionavecuneoptimisationMOY1",
     "Résolution avec une optimisation M&OY"},
    {ItemId::Uneseullesoultion1, "Uneseullesoultion1", "&Une seulle soultion"},
};
constexpr MenuItemText AideItems[] = {
    {ItemId::Aproposde1, "Aproposde1", "&A propos ..."},
};
// Rows must follow the order of MenuId, since Menu() indexes by its value: MenuId::Aide1 is 3 and
// so has to be the fourth row. Each item belongs to one menu only, which lets MenuOf() stop at the
// first match.
constexpr MenuText Menus[] = {
    {MenuId::Fichier1, "Fichier1", "&Fichier", FichierItems},
    {MenuId::Rsoudre1, "Rsoudre1", "&Send+More=Money", SendMoreItems},
    {MenuId::RsoudreCarrmagique1, "RsoudreCarrmagique1", "&Carré magique", MagicItems},
    {MenuId::Aide1, "Aide1", "&Aide", AideItems},
};

// The status bar ends exactly at the client height given in Windows: 395 + 19 = 414.
constexpr ControlText MainWindowControls[] = {
    {"Memo1", ControlKind::Text, "", {0, 40, 369, 329}},
    {"StatusBar1", ControlKind::StatusBar, "", {0, 395, 373, 19}},
};
// The OK button first in tab order, so that it has the focus at the first opening. CheckBox2
// only states the letters' domain, which is not a choice the program offers.
constexpr ControlText ConstraintsControls[] = {
    {"Button1", ControlKind::Button, "&OK", {200, 72, 75, 25}, 0},
    {"CheckBox1", ControlKind::CheckBox, "Toutes les lettres  sont différentes", {40, 16, 193, 17}, 1},
    {"CheckBox2", ControlKind::CheckBox, "Le domaine des lettres est [0..9]", {40, 48, 209, 17}, 2, true},
};
// TitleLarge also serves as the key that FontFamilies() compares against, so changing its family
// changes that choice too.
constexpr FontText TitleSmall{"MS Sans Serif", 19, true};
constexpr FontText TitleLarge{"Arial Black", 32, true};
// Bevel2 comes before Image1 so that the picture is drawn over the frame, one pixel inside its
// left and top edges.
constexpr ControlText AboutControls[] = {
    {"Bevel2", ControlKind::Frame, "", {0, 8, 276, 236}},
    {"Image1", ControlKind::Picture, TitlePictureName, {1, 9, 273, 233}},
    {"Label1", ControlKind::Label, "A", {328, 32, 0, 0}, NoTabStop, false, TitleSmall},
    {"Label3", ControlKind::Label, "ZAV", {304, 56, 0, 0}, NoTabStop, false, TitleLarge},
    {"Label2", ControlKind::Label, "Application", {288, 104, 0, 0}, NoTabStop, false, TitleSmall},
    {"Bevel1", ControlKind::Line, "", {280, 136, 137, 2}},
    {"Label4", ControlKind::Label, "Version " ZAV_VERSION, {296, 160, 0, 0}},
    {"Button1", ControlKind::Button, "&OK", {336, 208, 75, 25}, 0},
};
// Rows must follow the order of WindowId, because Window() uses the id as the index.
constexpr WindowText Windows[] = {
    {WindowId::Form1, "Form1", "ZAV Aplication", 373, 414, WindowBorder::Single, MainWindowControls},
    {WindowId::Form2, "Form2", "A propos de ZAV", 420, 248, WindowBorder::Single, AboutControls},
    {WindowId::Form3, "Form3", "Contraintes du problème S..+M..=M..", 281, 99, WindowBorder::Dialog,
     ConstraintsControls},
};

// Microsoft Sans Serif is the outline version of MS Sans Serif, with its widths: every Windows
// has it. Tahoma, Windows's older dialog font, is what Wine has instead. Liberation Sans has the
// widths of the Windows sans-serif the layout was drawn with; DejaVu Sans is on every Debian.
constexpr std::string_view FormFamilies[] = {"Microsoft Sans Serif", "MS Sans Serif", "Tahoma",
                                             "Liberation Sans", "Arial", "DejaVu Sans"};
// Without its first face the large title falls back on the same families, in the same order, as
// the forms.
constexpr std::string_view ArialBlackFamilies[] = {"Arial Black", "Microsoft Sans Serif", "MS Sans Serif",
                                                   "Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"};

} // namespace

std::span<const std::string_view> FontFamilies(const FontText& font)
{
    // Only the family is compared, so size and weight play no part: TitleSmall, bold at 19 pixels,
    // gets the same list as FormFontText.
    if (font.Family == TitleLarge.Family) {
        return ArialBlackFamilies;
    }
    if (font.Family == FormFontText.Family) {
        return FormFamilies;
    }
    // A new family used in the tables needs its own branch above, or asking for it ends here.
    throw std::logic_error("a font with no families to stand in for it");
}

std::span<const MenuText> MainMenu()
{
    return Menus;
}

const MenuText& Menu(MenuId id)
{
    // The index is not checked, so id must be one of the declared enumerators.
    return Menus[static_cast<std::size_t>(id)];
}

MenuId MenuOf(ItemId id)
{
    for (const MenuText& menu : Menus) {
        if (std::ranges::any_of(menu.Items, [id](const MenuItemText& item) { return item.Id == id; })) {
            return menu.Id;
        }
    }
    throw std::logic_error("an item in no menu");
}

const MenuItemText& Item(ItemId id)
{
    for (const MenuText& menu : Menus) {
        for (const MenuItemText& item : menu.Items) {
            if (item.Id == id) {
                return item;
            }
        }
    }
    // An enumerator added to ItemId without a row in one of the item tables ends up here.
    throw std::logic_error("an item in no menu");
}

const WindowText& Window(WindowId id)
{
    return Windows[static_cast<std::size_t>(id)];
}

// Names are unique only within one window: both dialogs have a Button1, so the window has to be
// given as well.
const ControlText& Control(WindowId window, std::string_view name)
{
    for (const ControlText& control : Window(window).Controls) {
        if (control.Name == name) {
            return control;
        }
    }
    throw std::logic_error("a control the window does not have");
}

std::vector<const ControlText*> TabStops(WindowId window)
{
    std::vector<const ControlText*> stops;
    for (const ControlText& control : Window(window).Controls) {
        if (control.TabOrder != NoTabStop) {
            stops.push_back(&control);
        }
    }
    // Sorts by the TabOrder each pointer leads to. The sort is not stable, so two controls of one
    // window must not share a number. The main window has no tab stops and gives an empty list.
    std::ranges::sort(stops, {}, &ControlText::TabOrder);
    return stops;
}

std::size_t AccessKeyAt(std::string_view caption)
{
    // No "&" comes before the first, so its place is its letter's in the plain caption.
    const std::size_t ampersand = caption.find('&');
    // Without an "&", find gives npos and npos + 1 wraps to 0, so either branch returns npos, even
    // for an empty caption. An "&" at the very end marks no letter and gives npos too. In "M&OY"
    // the result is 1, where the O stands in "MOY".
    return ampersand + 1 < caption.size() ? ampersand : std::string_view::npos;
}

char AccessKey(std::string_view caption)
{
    const std::size_t at = AccessKeyAt(caption);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of accented letters can be. Only one byte is read, so the marked letter must be
    // a single-byte character.
    return at == std::string_view::npos
        ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
}

std::string PlainCaption(std::string_view caption)
{
    std::string plain(caption);
    // Every "&" goes, doubled ones included, so a caption cannot display an ampersand.
    std::erase(plain, '&');
    return plain;
}
