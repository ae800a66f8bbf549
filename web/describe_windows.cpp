// Run by the build under Node.js: prints what the windows are made of, as the program core
// describes them (menus, windows, controls, captions with their access keys, the fixed
// controls), as JSON for index.html. The page builds its windows from it while zav.wasm is
// still on its way, and zav.wasm carries none of it.
#include "json_text.h"
#include "program_core.h"
#include "window_texts.h"

#include <cstdio>
#include <string_view>

namespace {

// The caption as written, its "&" marking the access key, which comes alone too.
void Caption(JsonText& json, std::string_view caption)
{
    json.Field("caption", caption);
    const char key = AccessKey(caption);
    json.Field("accessKey", std::string_view(&key, key == 0 ? 0 : 1));
}

void Font(JsonText& json, const FontText& font)
{
    json.Field("font");
    json.Open('{');
    json.Field("family", font.Family);
    json.Field("size", font.PixelSize);
    json.Field("bold", font.Bold);
    json.Close('}');
}

void Menus(JsonText& json)
{
    json.Field("menus");
    json.Open('[');
    for (const MenuText& menu : MainMenu()) {
        json.Open('{');
        json.Field("id", static_cast<int>(menu.Id));
        json.Field("name", menu.Name);
        Caption(json, menu.Caption);
        json.Field("items");
        json.Open('[');
        for (const MenuItemText& item : menu.Items) {
            json.Open('{');
            json.Field("id", static_cast<int>(item.Id));
            json.Field("name", item.Name);
            Caption(json, item.Caption);
            json.Close('}');
        }
        json.Close(']');
        json.Close('}');
    }
    json.Close(']');
}

constexpr std::string_view KindNames[] = {"button", "checkbox", "label", "picture", "frame", "line", "text", "status"};

void Windows(JsonText& json)
{
    json.Field("windows");
    json.Open('[');
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        const WindowText& window = Window(id);
        json.Open('{');
        json.Field("id", static_cast<int>(id));
        json.Field("name", window.Name);
        json.Field("caption", window.Caption);
        json.Field("width", window.ClientWidth);
        json.Field("height", window.ClientHeight);
        json.Field("controls");
        json.Open('[');
        for (const ControlText& control : window.Controls) {
            json.Open('{');
            json.Field("name", control.Name);
            json.Field("kind", KindNames[static_cast<int>(control.Kind)]);
            Caption(json, control.Caption);
            json.Field("x", control.Geometry.X);
            json.Field("y", control.Geometry.Y);
            json.Field("width", control.Geometry.Width);
            json.Field("height", control.Geometry.Height);
            Font(json, control.Font);
            json.Field("fixed", ProgramCore::ControlFixed(id, control.Name));
            json.Close('}');
        }
        json.Close(']');
        json.Close('}');
    }
    json.Close(']');
}

} // namespace

int main()
{
    JsonText json;
    json.Open('{');
    json.Field("resultsName", ResultsName);
    Menus(json);
    Windows(json);
    json.Close('}');
    return std::puts(json.Text().c_str()) < 0 ? 1 : 0;
}
