// Hands out the fuzzer's bytes as the values a target needs. Text is dense:
// one byte per character for the characters that matter to the plugin, an
// escape for any other UTF-16 unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::vatix::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Left() const { return size_ - at_; }

  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
  uint32_t Dword() { return uint32_t(Word()) | uint32_t(Word()) << 16; }

  // The rest of the bytes as they stand.
  std::string Bytes() {
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return bytes;
  }

  // Text up to a zero byte or the end: bytes below 0x80 stand for
  // themselves, 0x80 to 0x87 for the marks and the characters the formatter
  // treats apart, 0xFF is followed by a unit of two bytes, and the other
  // bytes are Latin-1.
  std::u16string Text() {
    static constexpr char16_t kSpecial[] = {u'\u00A7', u'\u00B6', u'\u00A0', u'\u2014',
                                            u'\u2019', u'\u201C', u'\u02BB', u'\u3000'};
    std::u16string text;
    while (at_ < size_) {
      const uint8_t b = Byte();
      if (b == 0) break;
      if (b >= 0x80 && b < 0x80 + sizeof kSpecial / sizeof kSpecial[0]) {
        text += kSpecial[b - 0x80];
      } else if (b == 0xFF) {
        const char16_t unit = char16_t(Word());
        if (unit != 0) text += unit;
      } else {
        text += char16_t(b);
      }
    }
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace velmora::vatix::fuzz
