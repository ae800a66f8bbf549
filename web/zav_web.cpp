// The web page's end of the program core: a front end whose results area is a string and whose
// windows are the page's own elements, drawn by zav-page.js. The page calls the functions below
// (exported from the WebAssembly module); the core calls the page back through the
// functions defined in JavaScript here. The state crosses as JSON text; what the windows are made
// of is written into the page when it is built (describe_windows.cpp).
#include "json_text.h"
#include "program_core.h"
#include "results_area.h"

#include <emscripten/em_js.h>

#include <cstddef>
#include <string_view>

// The page's side of FrontEnd, in zav-page.js.
EM_JS(void, PageRedraw, (), { Module.onRedraw(); });
EM_JS(void, PageShowModal, (int dialog), { Module.onShowModal(dialog); });
EM_JS(void, PageClose, (int window), { Module.onClose(window); });
EM_JS(void, PageFocusResults, (int caretLine), { Module.onFocusResults(caretLine); });

namespace {

class PageFrontEnd final : public FrontEnd {
public:
    ResultsArea& Results() override { return results; }
    void Redraw() override { PageRedraw(); }
    void ShowModal(WindowId dialog) override { PageShowModal(static_cast<int>(dialog)); }
    void Close(WindowId window) override { PageClose(static_cast<int>(window)); }
    void FocusResults(std::size_t caretLine) override { PageFocusResults(static_cast<int>(caretLine)); }

    TextResultsArea results;
};

PageFrontEnd frontEnd;
ProgramCore* core = nullptr;
JsonText json;

bool ValidDialog(int dialog)
{
    return dialog == static_cast<int>(WindowId::Form2) || dialog == static_cast<int>(WindowId::Form3);
}

} // namespace

extern "C" {

// Makes the program core; the page calls it once, before anything else.
void zav_start()
{
    static ProgramCore program(frontEnd);
    core = &program;
}

// What the windows show now, but the results' text.
const char* zav_state()
{
    json.Clear();
    json.Open('{');
    json.List("menus", MainMenu(), [](const MenuText& menu) {
        json.Field("enabled", core->MenuEnabled(menu.Id));
        json.Field("items");
        json.Open('[');
        for (const MenuItemText& item : menu.Items) {
            json.Value(core->ItemEnabled(item.Id));
        }
        json.Close(']');
    });
    json.Field("resultsShown", core->ResultsShown());
    json.Field("status", core->StatusText());
    json.Field("allDifferentChecked", core->AllDifferentChecked());
    json.Close('}');
    return json.Text().c_str();
}

// The results area's text, lines ended by a carriage return and a line feed.
const char* zav_results()
{
    return frontEnd.results.Text().c_str();
}

// The page's actions. Numbers out of range, which only a mistaken page could send, do nothing.
void zav_choose(int item)
{
    if (item >= 0 && item <= static_cast<int>(ItemId::Aproposde1)) {
        core->Choose(static_cast<ItemId>(item));
    }
}

void zav_set_all_different_checked(int checked)
{
    core->SetAllDifferentChecked(checked != 0);
}

void zav_press_ok(int dialog)
{
    if (ValidDialog(dialog)) {
        core->PressOk(static_cast<WindowId>(dialog));
    }
}

// What a key (DialogKey's number) does in a dialog with a control focused (its place in the
// window's description, or -1): DialogKeyAction's number; a key or dialog out of range, nothing.
int zav_key_in_dialog(int dialog, int key, int focusedControl)
{
    if (!ValidDialog(dialog)) {
        return static_cast<int>(DialogKeyAction::Nothing);
    }
    const auto window = static_cast<WindowId>(dialog);
    const auto controls = Window(window).Controls;
    const bool known = focusedControl >= 0 && static_cast<std::size_t>(focusedControl) < controls.size();
    const std::string_view focused = known ? controls[focusedControl].Name : "";
    return static_cast<int>(ProgramCore::KeyInDialog(window, static_cast<DialogKey>(key), focused));
}

// The control (its place in the window's description) that Alt + a character presses in a
// dialog, or -1; the character is its code, any number at all being safe to send.
int zav_access_key_control(int dialog, int character)
{
    if (!ValidDialog(dialog) || character <= 0 || character > 0x7f) {
        return -1;
    }
    const auto window = static_cast<WindowId>(dialog);
    const auto name = ProgramCore::AccessKeyControl(window, static_cast<char>(character));
    return name ? static_cast<int>(&Control(window, *name) - Window(window).Controls.data()) : -1;
}

} // extern "C"
