#include "front_end.h"

#include <optional>
#include <string_view>

namespace {

std::optional<DialogKey> KeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN: return DialogKey::Enter;
    case VK_SPACE: return DialogKey::Space;
    case VK_ESCAPE: return DialogKey::Escape;
    default: return std::nullopt;
    }
}

bool IsLetterOrDigit(WPARAM virtualKey)
{
    return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
}

bool Held(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

} // namespace

bool Win32FrontEnd::AnswerDialogKey(Form& dialog, const MSG& message)
{
    if (message.hwnd != dialog.Handle && !IsChild(dialog.Handle, message.hwnd)) {
        return false;
    }
    const WPARAM virtualKey = message.wParam;
    if (message.message == WM_SYSKEYDOWN && IsLetterOrDigit(virtualKey) && !Held(VK_CONTROL)) {
        // Alt and a letter: the control the core names is focused and pressed; none is a key
        // that does nothing, as the core decides, rather than Windows's own search of captions.
        if (const auto name = ProgramCore::AccessKeyControl(dialog.Id, static_cast<char>(virtualKey))) {
            const HWND control = dialog.Control(*name);
            SetFocus(control);
            SendMessageW(control, BM_CLICK, 0, 0);
        }
        return true;
    }
    const std::optional<DialogKey> key = KeyOf(virtualKey);
    if (message.message != WM_KEYDOWN || !key || Held(VK_CONTROL) || Held(VK_MENU)) {
        return false;
    }
    const std::optional<std::size_t> focused = dialog.ControlIndex(GetFocus());
    const std::string_view focusedName = focused ? dialog.Text().Controls[*focused].Name : std::string_view();
    switch (ProgramCore::KeyInDialog(dialog.Id, *key, focusedName)) {
    case DialogKeyAction::Nothing: break;
    case DialogKeyAction::PressOk: core_.PressOk(dialog.Id); break;
    case DialogKeyAction::Close: HideDialog(dialog); break;
    case DialogKeyAction::ControlOwn:
        // Past Windows's dialog keys: the control alone does what it does with the key.
        TranslateMessage(&message);
        DispatchMessageW(&message);
        break;
    }
    return true;
}
