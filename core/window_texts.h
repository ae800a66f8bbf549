#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the program's three windows are made of, once for every front end: object names,
// captions (an "&" marks the access key of the letter after it), client sizes and the places of
// the controls, in the windows' own pixels.

enum class WindowId { Form1, Form2, Form3 }; // the main window, the About box, the constraints dialog

enum class MenuId { Fichier1, Rsoudre1, RsoudreCarrmagique1, Aide1 };

enum class ItemId {
    Contraintes1,
    Quitter1,
    Rsoudreleproblme1,
    Mthode11,
    Mthode21,
    Mthode31,
    RsolutionavecuneoptimisationMAX1,
    RsolutionavecuneoptimisationMOY1,
    Uneseullesoultion1,
    Aproposde1,
};

struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct MenuItemText {
    ItemId Id;
    std::string_view Name;
    std::string_view Caption;
};

struct MenuText {
    MenuId Id;
    std::string_view Name;
    std::string_view Caption;
    std::span<const MenuItemText> Items;
};

enum class ControlKind { Button, CheckBox, Label, Picture, Frame, Line, Text, StatusBar };

// A font by the family the windows were drawn with (FontFamilies gives what to ask for).
struct FontText {
    std::string_view Family;
    int PixelSize = 0;
    bool Bold = false;
    bool operator==(const FontText&) const = default;
};

// Every window's own font.
inline constexpr FontText FormFontText{"MS Sans Serif", 11, false};

// The families a front end asks for, best first, so that the font or one with its widths is
// drawn wherever the windows are shown, at any scale: outline faces come before the bitmap
// original, which has no size but its own. A front end may end the list with its generic family.
std::span<const std::string_view> FontFamilies(const FontText& font);

// A control that takes no part in the tab order.
inline constexpr int NoTabStop = -1;

struct ControlText {
    std::string_view Name;
    ControlKind Kind;
    std::string_view Caption;
    Rect Geometry;               // a label's width and height are its text's own: 0 here
    int TabOrder = NoTabStop;    // 0 for the first control Tab reaches, which has the focus first
    bool Fixed = false;          // it only states something: always checked, never changed nor focused
    FontText Font = FormFontText;
};

// The frame around a window's client area.
enum class WindowBorder {
    Single, // title bar with system menu, minimize and close; never maximized nor resized
    Dialog, // a dialog's frame: title bar with close only, neither minimized nor resized
};

struct WindowText {
    WindowId Id;
    std::string_view Name;
    std::string_view Caption;
    int ClientWidth;
    int ClientHeight;
    WindowBorder Border;
    std::span<const ControlText> Controls; // in the order they are drawn, the last on top
};

// The main window's menu bar, menus and items in the order they are shown.
std::span<const MenuText> MainMenu();
const MenuText& Menu(MenuId id);
const MenuItemText& Item(ItemId id);
// The menu an item belongs to.
MenuId MenuOf(ItemId id);

const WindowText& Window(WindowId id);
// The control of a window with this object name; a name the window lacks is a programming error.
const ControlText& Control(WindowId window, std::string_view name);
// The controls of a window that take the focus, in tab order.
std::vector<const ControlText*> TabStops(WindowId window);

// The lower-case letter after the "&" of a caption, or 0 where there is none.
char AccessKey(std::string_view caption);
// The caption as it reads, without its "&".
std::string PlainCaption(std::string_view caption);
// Where the access key's letter is in PlainCaption(caption), in bytes; npos where there is none.
std::size_t AccessKeyAt(std::string_view caption);

// What the results area and the title picture are called for those who cannot see them.
inline constexpr std::string_view ResultsName = "Résultats";
inline constexpr std::string_view TitlePictureName = "SEND + MORE = MONEY et carré magique";
