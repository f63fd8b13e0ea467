/*
 * Expands the printf-style formats the plugin hands the host into UTF-16: %s, %d, %u and %%,
 * taking arguments in order from the va_list. Any other conversion is copied with its percent sign
 * and uses no argument.
 */
#include "host/session/wide_format.h"

#include <cstdint>

namespace velmora::vatix {

namespace {

// Each digit is inserted at the same position, so the last one found ends up first: 305 inserts
// '5', then '0' before it, then '3'. The do loop gives "0" for zero.
void AppendDecimal(std::u16string& out, uint32_t value) {
  const size_t at = out.size();
  do {
    out.insert(out.begin() + at, char16_t(u'0' + value % 10));
    value /= 10;
  } while (value);
}

}  // namespace

std::u16string FormatWide(const char16_t* format, va_list args) {
  std::u16string out;
  if (!format) return out;
  for (const char16_t* p = format; *p; ++p) {
    if (*p != u'%') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case u's': {
        const char16_t* text = va_arg(args, const char16_t*);
        out += text ? text : u"(null)";
        break;
      }
      case u'd': {
        const int32_t value = va_arg(args, int32_t);
        if (value < 0) out += u'-';
        // Negating in unsigned arithmetic keeps the lowest value in range: -2147483648 becomes
        // 2147483648 with no signed overflow.
        AppendDecimal(out, value < 0 ? 0u - uint32_t(value) : uint32_t(value));
        break;
      }
      case u'u':
        AppendDecimal(out, va_arg(args, uint32_t));
        break;
      case u'%':
        out += u'%';
        break;
      case 0:
        // Returning here keeps the loop's ++p from stepping past the terminator.
        return out;  // a lone "%" at the end
      default:
        out += u'%';
        out += *p;
        break;
    }
  }
  return out;
}

}  // namespace velmora::vatix
