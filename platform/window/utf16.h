#pragma once
// UTF-8 <-> UTF-16 at the boundary to SDL, which speaks UTF-8.
#include <string>
#include <string_view>

namespace platform {

// Malformed bytes become U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace platform
