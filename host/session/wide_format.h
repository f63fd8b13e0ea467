// printf-style formatting of UTF-16 text, as the host offers it to plugins.
#pragma once

#include <cstdarg>
#include <string>

namespace velmora::vatix {

// The conversions the plugin's messages use: %s a char16_t string (null
// prints "(null)"), %d a signed and %u an unsigned 32-bit integer, and %%
// a "%". Any other "%" sequence is written as it stands.
std::u16string FormatWide(const char16_t* format, va_list args);

}  // namespace velmora::vatix
