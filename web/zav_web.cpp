// The web page's end of the program core: a front end whose results area is a string and whose
// windows are the page's own elements, drawn by zav-page.js. The page calls the functions below
// (exported from the WebAssembly module); the core calls the page back through the three
// functions defined in JavaScript here. Descriptions cross as JSON text.
#include "program_core.h"
#include "results_area.h"

#include <emscripten/em_js.h>

#include <string>
#include <string_view>

// The page's side of FrontEnd, in zav-page.js.
EM_JS(void, PageRedraw, (), { Module.onRedraw(); });
EM_JS(void, PageShowModal, (int dialog), { Module.onShowModal(dialog); });
EM_JS(void, PageClose, (int window), { Module.onClose(window); });

namespace {

class PageFrontEnd final : public FrontEnd {
public:
    ResultsArea& Results() override { return results; }
    void Redraw() override { PageRedraw(); }
    void ShowModal(WindowId dialog) override { PageShowModal(static_cast<int>(dialog)); }
    void Close(WindowId window) override { PageClose(static_cast<int>(window)); }

    TextResultsArea results;
};

PageFrontEnd frontEnd;
ProgramCore* core = nullptr;
std::string json;

// Writes JSON text into `json`.
void Quoted(std::string_view text)
{
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char Hex[] = "0123456789abcdef";
            json += "\\u00";
            json += Hex[(c >> 4) & 0xf];
            json += Hex[c & 0xf];
        } else {
            json += c;
        }
    }
    json += '"';
}

void Field(std::string_view name)
{
    if (json.back() != '{') {
        json += ',';
    }
    Quoted(name);
    json += ':';
}

void Field(std::string_view name, std::string_view value)
{
    Field(name);
    Quoted(value);
}

void Field(std::string_view name, int value)
{
    Field(name);
    json += std::to_string(value);
}

void Field(std::string_view name, bool value)
{
    Field(name);
    json += value ? "true" : "false";
}

// The caption as written, its "&" marking the access key, which comes alone too.
void Caption(std::string_view caption)
{
    Field("caption", caption);
    const char key = AccessKey(caption);
    Field("accessKey", std::string_view(&key, key == 0 ? 0 : 1));
}

void Font(const FontText& font)
{
    Field("font");
    json += '{';
    Field("family", font.Family);
    Field("size", font.PixelSize);
    Field("bold", font.Bold);
    json += '}';
}

void Menus()
{
    Field("menus");
    json += '[';
    for (const MenuText& menu : MainMenu()) {
        json += json.back() == '[' ? "{" : ",{";
        Field("id", static_cast<int>(menu.Id));
        Field("name", menu.Name);
        Caption(menu.Caption);
        Field("items");
        json += '[';
        for (const MenuItemText& item : menu.Items) {
            json += json.back() == '[' ? "{" : ",{";
            Field("id", static_cast<int>(item.Id));
            Field("name", item.Name);
            Caption(item.Caption);
            json += '}';
        }
        json += "]}";
    }
    json += ']';
}

constexpr std::string_view KindNames[] = {"button", "checkbox", "label", "picture", "frame", "line", "text", "status"};

void Windows()
{
    Field("windows");
    json += '[';
    for (const WindowId id : {WindowId::Form1, WindowId::Form2, WindowId::Form3}) {
        const WindowText& window = Window(id);
        json += json.back() == '[' ? "{" : ",{";
        Field("id", static_cast<int>(id));
        Field("name", window.Name);
        Field("caption", window.Caption);
        Field("width", window.ClientWidth);
        Field("height", window.ClientHeight);
        Field("escapeCloses", ProgramCore::EscapeCloses(id));
        Field("controls");
        json += '[';
        for (const ControlText& control : window.Controls) {
            json += json.back() == '[' ? "{" : ",{";
            Field("name", control.Name);
            Field("kind", KindNames[static_cast<int>(control.Kind)]);
            Caption(control.Caption);
            Field("x", control.Geometry.X);
            Field("y", control.Geometry.Y);
            Field("width", control.Geometry.Width);
            Field("height", control.Geometry.Height);
            Font(control.Font);
            json += '}';
        }
        json += "]}";
    }
    json += ']';
}

template <class Id>
bool Valid(int id, Id last)
{
    return id >= 0 && id <= static_cast<int>(last);
}

} // namespace

extern "C" {

// Makes the program core; the page calls it once, before anything else.
void zav_start()
{
    static ProgramCore program(frontEnd);
    core = &program;
}

// What the windows are made of: menus, windows and controls, with their captions and access keys.
const char* zav_description()
{
    json = "{";
    Field("resultsName", ResultsName);
    Menus();
    Windows();
    json += '}';
    return json.c_str();
}

// What the windows show now, but the results' text.
const char* zav_state()
{
    json = "{";
    Field("menus");
    json += '[';
    for (const MenuText& menu : MainMenu()) {
        json += json.back() == '[' ? "{" : ",{";
        Field("enabled", core->MenuEnabled(menu.Id));
        Field("items");
        json += '[';
        for (const MenuItemText& item : menu.Items) {
            json += json.back() == '[' ? "" : ",";
            json += core->ItemEnabled(item.Id) ? "true" : "false";
        }
        json += "]}";
    }
    json += ']';
    Field("resultsShown", core->ResultsShown());
    Field("searchRunning", core->SearchRunning());
    Field("status", core->StatusText());
    Field("allDifferentChecked", core->AllDifferentChecked());
    json += '}';
    return json.c_str();
}

// The results area's text, lines ended by a carriage return and a line feed.
const char* zav_results()
{
    return frontEnd.results.Text().c_str();
}

// The page's actions. Numbers out of range, which only a mistaken page could send, do nothing.
void zav_choose(int item)
{
    if (Valid(item, ItemId::Aproposde1)) {
        core->Choose(static_cast<ItemId>(item));
    }
}

void zav_set_all_different_checked(int checked)
{
    core->SetAllDifferentChecked(checked != 0);
}

void zav_press_ok(int dialog)
{
    if (dialog == static_cast<int>(WindowId::Form2) || dialog == static_cast<int>(WindowId::Form3)) {
        core->PressOk(static_cast<WindowId>(dialog));
    }
}

} // extern "C"
