#include "accessible_name.h"

#include "com.h"
#include "text.h"

// The annotation service's ids defined here, as the imaging component's are in picture.cpp.
#include <initguid.h>
#include <oleacc.h>
#include <wrl/client.h>

void SetAccessibleName(HWND control, std::string_view name)
{
    Microsoft::WRL::ComPtr<IAccPropServices> annotations;
    if (SUCCEEDED(CreateComObject(CLSID_AccPropServices, IID_IAccPropServices,
                                  reinterpret_cast<void**>(annotations.GetAddressOf())))) {
        annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                    Wide(name).c_str());
    }
}
