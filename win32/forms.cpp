/*
 * Turns the windows' descriptions into real windows and keeps them sized for their monitor.
 * RegisterFormClass has to run before the first CreateForm, which makes the frame without a size,
 * then the controls, then calls LayOut for fonts, places and outer size. PlaceOnMonitorOf comes
 * after that, and calls LayOut again when the DPI differs. Form.Controls keeps the description's
 * order, so that one index serves the description, the handle and the control's id.
 */
#include "forms.h"

#include "controls.h"
#include "failure.h"
#include "resources.h"
#include "text.h"

namespace {

constexpr wchar_t FormClass[] = L"ZAVForm";

struct Frame {
    DWORD Style;
    DWORD ExStyle;
};

// Neither style has WS_VISIBLE, so a form stays hidden until it is shown; without WS_THICKFRAME
// its border cannot be dragged, and the client area keeps the size LayOut gives it.
Frame FrameOf(WindowBorder border)
{
    constexpr DWORD common = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (border == WindowBorder::Dialog) {
        return {common, WS_EX_DLGMODALFRAME};
    }
    return {common | WS_MINIMIZEBOX, 0};
}

// Children are linked below their elder siblings, and Tab follows that order: the controls
// Tab reaches come first, in tab order, then the others with the last drawn highest, so that
// what is drawn later stays on top where controls overlap.
std::vector<std::size_t> CreationOrder(const WindowText& window)
{
    std::vector<std::size_t> order;
    for (const ControlText* stop : TabStops(window.Id)) {
        // The stops have to point into window.Controls itself: the distance from its start is the
        // index.
        order.push_back(static_cast<std::size_t>(stop - window.Controls.data()));
    }
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping:
    // three controls, none a tab stop, give 2, 1, 0.
    for (std::size_t index = window.Controls.size(); index-- > 0;) {
        if (window.Controls[index].TabOrder == NoTabStop) {
            order.push_back(index);
        }
    }
    return order;
}

} // namespace

// The description found by name lies in Text().Controls, and its distance from the start is the
// handle's place too. CreateForm must have filled Controls.
HWND Form::Control(std::string_view name) const
{
    return Controls[static_cast<std::size_t>(&::Control(Id, name) - Text().Controls.data())];
}

std::optional<std::size_t> Form::ControlIndex(HWND control) const
{
    for (std::size_t index = 0; index < Controls.size(); ++index) {
        if (Controls[index] == control) {
            return index;
        }
    }
    return std::nullopt;
}

// To be called once: a second registration of the same class name fails, and Checked then ends the
// program.
void RegisterFormClass(WNDPROC procedure)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = procedure;
    formClass.hInstance = instance;
    formClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconId));
    formClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconId), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    formClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    // A class background given as a system colour needs the colour's number plus one.
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = FormClass;
    Checked(RegisterClassExW(&formClass), L"l'enregistrement de la classe des fenêtres (RegisterClassExW)");
}

void CreateForm(Form& form, WindowId id, HWND owner, HMENU menu, void* param)
{
    form.Id = id;
    const WindowText& window = form.Text();
    const Frame frame = FrameOf(window.Border);
    // Handle is set only when the call returns: messages sent during creation match no form in the
    // window procedure and get the default answer.
    form.Handle = Checked(CreateWindowExW(frame.ExStyle, FormClass, Wide(window.Caption).c_str(), frame.Style,
                                          CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, menu, GetModuleHandleW(nullptr),
                                          param),
                          L"la création d'une fenêtre (CreateWindowExW)");
    // Sized beforehand, as the loop fills the entries out of order.
    form.Controls.assign(window.Controls.size(), nullptr);
    for (const std::size_t index : CreationOrder(window)) {
        const int id = FirstControlId + static_cast<int>(index);
        form.Controls[index] = MakeControl(form.Handle, window.Controls[index], id);
    }
    LayOut(form, WindowDpi(form.Handle));
}

// Styles and menu are read from the live window, which must therefore exist.
SIZE FrameSize(const Form& form, UINT dpi)
{
    const WindowText& window = form.Text();
    const RECT frame = FrameAround(Scaled(window.ClientWidth, dpi), Scaled(window.ClientHeight, dpi),
                                   static_cast<DWORD>(GetWindowLongPtrW(form.Handle, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongPtrW(form.Handle, GWL_EXSTYLE)),
                                   GetMenu(form.Handle) != nullptr, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void LayOut(Form& form, UINT dpi, const POINT* topLeft)
{
    const WindowText& window = form.Text();
    form.Dpi = dpi;
    for (std::size_t index = 0; index < window.Controls.size(); ++index) {
        // At frees the old fonts when the DPI changes, so every control is passed its font again.
        PlaceControl(form.Controls[index], window.Controls[index], form.Fonts.At(window.Controls[index].Font, dpi), dpi);
    }
    // The frame is drawn anew: its caption and menu bar may have changed height since.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    const POINT at = topLeft ? *topLeft : POINT{};
    SIZE outer = FrameSize(form, dpi);
    // Without topLeft, SWP_NOMOVE makes Windows ignore the zero position.
    SetWindowPos(form.Handle, nullptr, at.x, at.y, outer.cx, outer.cy, flags | (topLeft ? 0 : SWP_NOMOVE));
    // Where the frame is not drawn at the window's DPI (Windows 7, or a menu bar on two lines),
    // the client area is made right by what it lacks.
    const int width = Scaled(window.ClientWidth, dpi);
    const int height = Scaled(window.ClientHeight, dpi);
    RECT client;
    GetClientRect(form.Handle, &client);
    if (client.right != width || client.bottom != height) {
        // The difference goes onto the outer size: a client area 580 high where 600 is needed
        // makes the window 20 taller, and one too large shrinks it.
        outer = {outer.cx + width - client.right, outer.cy + height - client.bottom};
        SetWindowPos(form.Handle, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PlaceOnMonitorOf(Form& form, HWND beside)
{
    const HMONITOR monitor = beside ? MonitorFromWindow(beside, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(monitor, &screen);
    const RECT& work = screen.rcWork;
    if (const UINT dpi = beside ? WindowDpi(beside) : form.Dpi; dpi != form.Dpi) {
        LayOut(form, dpi);
    }
    // Measured after LayOut, which may have changed the size.
    RECT frame;
    GetWindowRect(form.Handle, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const bool inside = frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                        frame.bottom <= work.bottom;
    if (!form.Placed || !inside) {
        // Adding both edges also works on a monitor that does not start at 0: a work area from
        // 1920 to 3840 and a width of 800 give 2480, with 560 left on each side.
        SetWindowPos(form.Handle, nullptr, (work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    form.Placed = true;
}
