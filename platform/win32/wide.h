// The Win32 boundary: the plugin's char16_t text as the API's wchar_t.
#pragma once

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

namespace velmora::vatix::os {

inline const wchar_t* W(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* W(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

}  // namespace velmora::vatix::os
