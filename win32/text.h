#pragma once

#include <string>
#include <string_view>

// The core's texts are UTF-8; Windows's wide API takes UTF-16. Every text crosses here once.
std::wstring Wide(std::string_view text);
