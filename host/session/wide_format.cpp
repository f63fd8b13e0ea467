#include "host/session/wide_format.h"

#include <cstdint>

namespace velmora::vatix {

namespace {

std::u16string Digits(uint32_t value, unsigned base, bool upper) {
  const char16_t* digits = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
  std::u16string out;
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value);
  return out;
}

void Pad(std::u16string& out, std::u16string field, size_t width, bool left, bool zeros) {
  if (field.size() < width) {
    const size_t fill = width - field.size();
    if (left) {
      field.append(fill, u' ');
    } else if (zeros) {
      const size_t at = !field.empty() && field[0] == u'-' ? 1 : 0;
      field.insert(at, fill, u'0');
    } else {
      field.insert(0, fill, u' ');
    }
  }
  out += field;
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
    ++p;
    bool left = false, zeros = false;
    for (;; ++p) {
      if (*p == u'-') {
        left = true;
      } else if (*p == u'0') {
        zeros = true;
      } else {
        break;
      }
    }
    size_t width = 0;
    while (*p >= u'0' && *p <= u'9') width = width * 10 + (*p++ - u'0');
    size_t precision = SIZE_MAX;
    if (*p == u'.') {
      precision = 0;
      while (*++p >= u'0' && *p <= u'9') precision = precision * 10 + (*p - u'0');
    }
    switch (*p) {
      case u's': {
        const char16_t* text = va_arg(args, const char16_t*);
        std::u16string field(text ? text : u"(null)");
        if (field.size() > precision) field.resize(precision);
        Pad(out, field, width, left, false);
        break;
      }
      case u'c':
        Pad(out, std::u16string(1, char16_t(va_arg(args, int))), width, left, false);
        break;
      case u'd':
      case u'i': {
        const int32_t value = va_arg(args, int32_t);
        const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
        Pad(out, (value < 0 ? u"-" : u"") + Digits(magnitude, 10, false), width, left, zeros);
        break;
      }
      case u'u':
        Pad(out, Digits(va_arg(args, uint32_t), 10, false), width, left, zeros);
        break;
      case u'x':
      case u'X':
        Pad(out, Digits(va_arg(args, uint32_t), 16, *p == u'X'), width, left, zeros);
        break;
      case u'%':
        out += u'%';
        break;
      case 0:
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
