// Character classes shared by every part of the plugin.
//
// Both builds classify alike, from one table of the Windows C runtime's
// answers (platform/char_class_table.cpp); U+00A0 counts as white space.
// Digits are 0-9 alone. Case folding touches only the letters a-z and A-Z,
// except in names of files and of the registry's values, which fold as the
// registry folds them.
#pragma once

#include <string>
#include <string_view>

namespace velmora::vatix {

bool IsSpace(char16_t c);
bool IsAlpha(char16_t c);
bool IsDigit(char16_t c);
bool IsAlnum(char16_t c);
bool IsGraph(char16_t c);

constexpr char16_t ToUpperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}
constexpr char16_t ToLowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// The text with a-z made A-Z, as arguments are upper-cased: the form words
// of the command language take to be looked up without regard to case.
std::u16string UpperCased(std::u16string_view text);

// Whether two texts are equal once a-z and A-Z are folded; the 8-bit form
// is for system names and file text in UTF-8 or a code page, whose other
// bytes compare as they are.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Names of files and of the registry's values are one name when the
// registry finds them so: unit by unit, each folded to the upper case the Windows build
// gives it anywhere in the Basic Multilingual Plane (é.txt and É.txt are one
// name), from one table of its answers (platform/name_case_table.cpp).
char16_t NameUpper(char16_t c);
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace velmora::vatix
