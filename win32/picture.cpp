/*
 * Draws a PNG resource through GDI, decoding it again only when the DPI changes. Draw compares the
 * requested DPI with that of the bitmap it keeps; when they differ, it chooses one of two
 * resources and Decode finds, scales and converts it. TitlePicture owns the resulting bitmap and
 * frees it on replacement and destruction.
 */
#include "picture.h"

#include "com.h"
#include "dpi.h"
#include "resources.h"

// The imaging component's ids defined here, rather than a library of every id Windows has.
#include <initguid.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <utility>

namespace {

// The picture's own size at 96 DPI.
constexpr int PictureWidth = 277;
constexpr int PictureHeight = 244;

std::pair<BYTE*, DWORD> Resource(int id)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (!found) {
        return {nullptr, 0};
    }
    // The pointer leads into the loaded module itself, so callers must not free it.
    return {static_cast<BYTE*>(LockResource(LoadResource(instance, found))), SizeofResource(instance, found)};
}

// The PNG decoded and scaled to width × height, as a bitmap GDI draws; none when Windows
// cannot decode it.
HBITMAP Decode(int id, UINT width, UINT height)
{
    const auto [data, size] = Resource(id);
    using Microsoft::WRL::ComPtr;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapScaler> scaler;
    ComPtr<IWICFormatConverter> converter;
    // Each step needs the objects made before it, and || stops at the first failure. The scaler
    // and converter only describe the work; pixels are produced in CopyPixels, so the resource
    // memory must stay readable until then.
    if (!data || FAILED(CreateComObject(CLSID_WICImagingFactory, IID_PPV_ARGS(factory.GetAddressOf()))) ||
        FAILED(factory->CreateStream(stream.GetAddressOf())) || FAILED(stream->InitializeFromMemory(data, size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.GetAddressOf())) ||
        FAILED(decoder->GetFrame(0, frame.GetAddressOf())) ||
        FAILED(factory->CreateBitmapScaler(scaler.GetAddressOf())) ||
        FAILED(scaler->Initialize(frame.Get(), width, height, WICBitmapInterpolationModeFant)) ||
        FAILED(factory->CreateFormatConverter(converter.GetAddressOf())) ||
        FAILED(converter->Initialize(scaler.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = static_cast<LONG>(width);
    format.bmiHeader.biHeight = -static_cast<LONG>(height); // from the top row down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // Four bytes a pixel keep rows DWORD-aligned, as a DIB requires, without padding: 277 pixels
    // take 1108 bytes.
    if (bitmap && FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(pixels)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace

TitlePicture::~TitlePicture()
{
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

void TitlePicture::Draw(HDC target, const RECT& area, UINT dpi)
{
    // dpi_ starts at 0, so the first call decodes. It is updated even when Decode returns null, so
    // a failure is not retried until the DPI changes.
    if (dpi != dpi_) {
        if (bitmap_) {
            DeleteObject(bitmap_);
        }
        // Above 100 % the double-size artwork made smaller stays sharper than the other made larger.
        const int id = dpi > BaseDpi ? TitlePicture2xId : TitlePictureId;
        const auto width = static_cast<UINT>(Scaled(PictureWidth, dpi));
        bitmap_ = Decode(id, width, static_cast<UINT>(Scaled(PictureHeight, dpi)));
        dpi_ = dpi;
    }
    if (!bitmap_) {
        return;
    }
    HDC source = CreateCompatibleDC(target);
    const HGDIOBJ previous = SelectObject(source, bitmap_);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the previous one goes back first.
    SelectObject(source, previous);
    DeleteDC(source);
}
