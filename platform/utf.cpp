/*
 * Converts between UTF-16 and UTF-8 through one encoder and one decoder, and Invalid tells each
 * one what to do with bad input. The replacing pair turns bad input into U+FFFD. The carrying pair
 * turns a byte that starts no valid sequence into U+DC00 plus that byte, and writes such a lone
 * surrogate back out as the same byte.
 */
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// The lone surrogates that carry the bytes 0x80-0xFF of invalid UTF-8.
constexpr char16_t kEscapedByteBase = 0xDC00;
constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;

// What becomes of a byte that starts no valid sequence, or of an unpaired
// surrogate.
enum class Invalid { kReplace, kCarry };

// Emits the shortest form of the code point: U+00E9 becomes C3 A9, that is 0xC0|3 and then
// 0x80|0x29.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

std::string Encode(std::u16string_view text, Invalid invalid) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (invalid == Invalid::kCarry && c >= kFirstEscapedByte && c <= kLastEscapedByte) {
      out += char(c - kEscapedByteBase);
      continue;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Decode(std::string_view bytes, Invalid invalid) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = bytes[i];
    int extra;
    char32_t c;
    if (lead < 0x80) {
      extra = 0, c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07;
    } else {
      // Continuation bytes, C0, C1 and F5-FF start nothing and fall to the invalid branch below.
      extra = -1, c = 0;
    }
    size_t next = i + 1;
    for (int k = 0; k < extra; ++k, ++next) {
      // Past the end the byte reads as 0, which fails the continuation test, so a sequence cut
      // short is invalid.
      const unsigned char b = next < bytes.size() ? bytes[next] : 0;
      if ((b & 0xC0) != 0x80) {
        extra = -1;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    // The C2 lower limit already refuses overlong two-byte forms; E0 80 80 would give 0 here and
    // is refused.
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (extra < 0 || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // Only the lead byte is used up, so the bytes after it are decoded afresh; for example 0xFF
      // is carried as U+DCFF.
      out += invalid == Invalid::kCarry ? char16_t(kEscapedByteBase + lead) : u'\xFFFD';
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i = next;
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) { return Encode(text, Invalid::kReplace); }

std::u16string FromUtf8(std::string_view bytes) { return Decode(bytes, Invalid::kReplace); }

std::string ToSystemBytes(std::u16string_view text) { return Encode(text, Invalid::kCarry); }

std::u16string FromSystemBytes(std::string_view bytes) { return Decode(bytes, Invalid::kCarry); }

size_t Length16(const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

void Copy16(char16_t* out, size_t capacity, std::u16string_view text) {
  // With a capacity of 1, only the terminator is written.
  const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  text.copy(out, n);
  out[n] = 0;
}

}  // namespace velmora::vatix
