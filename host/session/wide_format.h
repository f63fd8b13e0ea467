// printf-style formatting of UTF-16 text, as the host offers it to plugins.
#pragma once

#include <cstdarg>
#include <string>

namespace velmora::vatix {

// %s takes a char16_t string (null prints "(null)"), %c a UTF-16 unit,
// %d and %i a signed and %u, %x, %X an unsigned 32-bit integer; "-", "0",
// a width and, for %s, a precision are honoured; %% is "%".
std::u16string FormatWide(const char16_t* format, va_list args);

}  // namespace velmora::vatix
