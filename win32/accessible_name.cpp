#include "accessible_name.h"

#include "com.h"
#include "text.h"

// The annotation service's ids defined here, as the imaging component's are in picture.cpp.
#include <initguid.h>
#include <oleacc.h>
#include <wrl/client.h>

namespace {

// UI Automation's Name and ControlType properties, and its Image control type: the service
// carries them to UI Automation's clients (Narrator), as MSAA's to MSAA's.
DEFINE_GUID(UiaNameProperty, 0xc3a6921b, 0x4a99, 0x44f1, 0xbc, 0xa6, 0x61, 0x18, 0x70, 0x52, 0xc4, 0x31);
DEFINE_GUID(UiaControlTypeProperty, 0xca774fea, 0x28ac, 0x4bc2, 0x94, 0xca, 0xac, 0xec, 0x6d, 0x6c, 0x10, 0xa3);
constexpr long UiaImageControlType = 50006;

void Annotate(HWND control, std::string_view name, bool graphic)
{
    Microsoft::WRL::ComPtr<IAccPropServices> annotations;
    if (FAILED(CreateComObject(CLSID_AccPropServices, IID_IAccPropServices,
                               reinterpret_cast<void**>(annotations.GetAddressOf())))) {
        return;
    }
    const std::wstring wide = Wide(name);
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    for (const MSAAPROPID property : {PROPID_ACC_NAME, UiaNameProperty}) {
        annotations->SetHwndPropStr(control, object, CHILDID_SELF, property, wide.c_str());
    }
    if (graphic) {
        VARIANT role{};
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_GRAPHIC;
        annotations->SetHwndProp(control, object, CHILDID_SELF, PROPID_ACC_ROLE, role);
        role.lVal = UiaImageControlType;
        annotations->SetHwndProp(control, object, CHILDID_SELF, UiaControlTypeProperty, role);
    }
}

} // namespace

void SetAccessibleName(HWND control, std::string_view name)
{
    Annotate(control, name, false);
}

void SetAccessibleGraphic(HWND control, std::string_view name)
{
    Annotate(control, name, true);
}
