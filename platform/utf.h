// Conversions between the plugin's UTF-16 text and UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace velmora::vatix {

// The halves of a surrogate pair, which together make one character beyond
// U+FFFF: text must never be cut or counted between them.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

// Names, arguments and environment of the system: UTF-8 where it is valid,
// and every other byte 0x80-0xFF carried as the lone surrogate
// U+DC80-U+DCFF and back, so that a name never turns into another.
std::string ToSystemBytes(std::u16string_view text);
std::u16string FromSystemBytes(std::string_view bytes);

// Length of a zero-terminated UTF-16 string.
size_t Length16(const char16_t* text);
// Copies at most capacity - 1 units and always terminates (capacity > 0).
void Copy16(char16_t* out, size_t capacity, std::u16string_view text);

}  // namespace velmora::vatix
