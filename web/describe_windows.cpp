// Run by the build under Node.js: prints what the windows are made of, as the program core
// describes them, and the numbers of the core's keys and key actions in dialogs, as JSON for
// index.html. The page builds its windows from it while zav.wasm is still on its way, and
// zav.wasm carries none of it.
#include "json_text.h"
#include "program_core.h"
#include "window_texts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The length of a UTF-8 text as JavaScript counts it: two for a character beyond 0xffff.
int JavaScriptLength(std::string_view text)
{
    return static_cast<int>(std::ranges::count_if(text, [](unsigned char c) { return (c & 0xc0) != 0x80; })
                            + std::ranges::count_if(text, [](unsigned char c) { return c >= 0xf0; }));
}

// The caption as it reads, and its access key with the place of its letter, where it has one.
void Caption(JsonText& json, std::string_view caption)
{
    const std::string plain = PlainCaption(caption);
    json.Field("caption", plain);
    if (const std::size_t at = AccessKeyAt(caption); at != std::string_view::npos) {
        json.Field("accessKey", std::string(1, AccessKey(caption)));
        json.Field("accessKeyAt", JavaScriptLength(std::string_view(plain).substr(0, at)));
    }
}

// A font as CSS writes it: its weight, its size and the families to ask for, best first (the
// page adds its generic family). The size is in rem, 16 of the windows' pixels to the browser's
// text size, so that the text grows with the size the user gives the browser's text.
std::string Css(const FontText& font)
{
    char size[16];
    std::snprintf(size, sizeof size, "%grem", font.PixelSize / 16.0);
    std::string css = (font.Bold ? "bold " : "") + std::string(size);
    const char* separator = " \"";
    for (const std::string_view family : FontFamilies(font)) {
        css += separator + std::string(family) + '"';
        separator = ", \"";
    }
    return css;
}

// The names the page knows each value by; empty for a number that is no value. No default, so
// that the compiler names a value left out.
std::string_view KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return "button";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::Label: return "label";
    case ControlKind::Picture: return "picture";
    case ControlKind::Frame: return "frame";
    case ControlKind::Line: return "line";
    case ControlKind::Text: return "text";
    case ControlKind::StatusBar: return "status";
    }
    return {};
}

// A key by the browser's name for it (KeyboardEvent.key).
std::string_view KeyName(DialogKey key)
{
    switch (key) {
    case DialogKey::Enter: return "Enter";
    case DialogKey::Space: return " ";
    case DialogKey::Escape: return "Escape";
    }
    return {};
}

std::string_view ActionName(DialogKeyAction action)
{
    switch (action) {
    case DialogKeyAction::Nothing: return "nothing";
    case DialogKeyAction::PressOk: return "pressOk";
    case DialogKeyAction::Close: return "close";
    case DialogKeyAction::ControlOwn: return "controlOwn";
    }
    return {};
}

// Every value of an enumeration, numbered from 0 on, by its name: its number as the core gives it.
template <class Enum>
void Numbers(JsonText& json, std::string_view field, std::string_view (*name)(Enum))
{
    json.Field(field);
    json.Open('{');
    for (int number = 0; !name(static_cast<Enum>(number)).empty(); ++number) {
        json.Field(name(static_cast<Enum>(number)), number);
    }
    json.Close('}');
}

void Menus(JsonText& json)
{
    json.List("menus", MainMenu(), [&](const MenuText& menu) {
        json.Field("id", static_cast<int>(menu.Id));
        json.Field("name", menu.Name);
        Caption(json, menu.Caption);
        json.List("items", menu.Items, [&](const MenuItemText& item) {
            json.Field("id", static_cast<int>(item.Id));
            json.Field("name", item.Name);
            Caption(json, item.Caption);
        });
    });
}

void Windows(JsonText& json)
{
    const auto windows = {WindowId::Form1, WindowId::Form2, WindowId::Form3};
    json.List("windows", windows, [&](WindowId id) {
        const WindowText& window = Window(id);
        json.Field("id", static_cast<int>(id));
        json.Field("name", window.Name);
        json.Field("caption", window.Caption);
        json.Field("width", window.ClientWidth);
        json.Field("height", window.ClientHeight);
        json.List("controls", window.Controls, [&](const ControlText& control) {
            json.Field("name", control.Name);
            json.Field("kind", KindName(control.Kind));
            Caption(json, control.Caption);
            json.Field("x", control.Geometry.X);
            json.Field("y", control.Geometry.Y);
            json.Field("width", control.Geometry.Width);
            json.Field("height", control.Geometry.Height);
            json.Field("font", Css(control.Font));
            json.Field("fixed", control.Fixed);
        });
        // The controls that take the focus, by their places above, in tab order.
        json.Field("tabStops");
        json.Open('[');
        for (const ControlText* stop : TabStops(id)) {
            json.Value(static_cast<int>(stop - window.Controls.data()));
        }
        json.Close(']');
    });
}

} // namespace

int main()
{
    JsonText json;
    json.Open('{');
    json.Field("resultsName", ResultsName);
    json.Field("mainWindow", static_cast<int>(WindowId::Form1));
    json.Field("font", Css(FormFontText));
    Numbers(json, "dialogKeys", KeyName);
    Numbers(json, "keyActions", ActionName);
    Menus(json);
    Windows(json);
    json.Close('}');
    return std::puts(json.Text().c_str()) < 0 ? 1 : 0;
}
