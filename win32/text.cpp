/*
 * Converts UTF-8 to UTF-16 in two passes, measuring and then filling.
 */
#include "text.h"

#include <windows.h>

std::wstring Wide(std::string_view text)
{
    // MultiByteToWideChar treats a zero size as an error.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}
