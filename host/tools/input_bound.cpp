#include "host/tools/input_bound.h"

#include <algorithm>
#include <array>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

bool IsBlank(char16_t c) { return IsTerminator(c) || IsSpace(c); }

// Whether a byte of 80 or above is white space or a line end in one of the
// code pages.
bool BlankInSomeCodePage(uint8_t byte) {
  static const std::array<bool, 128> blank = [] {
    std::array<bool, 128> any{};
    for (const auto& table : CodePageTables) {
      for (size_t j = 0; j < 128; ++j) any[j] = any[j] || IsBlank(table[j]);
    }
    return any;
  }();
  return blank[byte - 0x80];
}

}  // namespace

size_t InputBound::Keep(void* bound, const uint8_t* bytes, size_t size, bool* last) {
  return static_cast<InputBound*>(bound)->Take(bytes, size, last);
}

size_t InputBound::Take(const uint8_t* bytes, size_t size, bool* last) {
  for (size_t i = 0; i < size; ++i) {
    if (seen_ == byteLimit_) {
      exceeded_ = true;
      *last = true;
      return i;
    }
    const uint64_t at = seen_++;
    bool ended = false;
    if (decided_) {
      ended = Count(bytes[i], at);
    } else {
      first_[at] = bytes[i];
      ended = seen_ == kBlockSize && Decide();
    }
    if (ended) {
      *last = true;
      return i + 1;
    }
  }
  return size;
}

bool InputBound::Decide() {
  const DetectedEncoding detected = DetectEncoding(first_, kBlockSize);
  decided_ = true;
  utf16_ = detected.encoding == kUtf16Le;
  start_ = detected.startOffset;
  bool ended = false;
  for (uint64_t at = 0; at < kBlockSize; ++at) ended = Count(first_[at], at) || ended;
  return ended;
}

bool InputBound::Count(uint8_t byte, uint64_t at) {
  if (byte >= 0x80) firstHigh_ = std::min(firstHigh_, at);
  if (at >= start_) {
    if (utf16_) {
      if ((at - start_) % 2 == 0) {
        lowByte_ = byte;
      } else {
        Character(char16_t(lowByte_ | byte << 8));
      }
    } else {
      Byte(byte);
    }
  }
  // Where the first byte of 80 or above lies decides how the text is read
  // from there: the copy holds the bytes that decision looks at.
  return lines_ >= lineLimit_ && (firstHigh_ == UINT64_MAX || at + 1 >= firstHigh_ + kBlockSize);
}

// Single-byte text and UTF-8 are counted together: a line counts when it
// holds a character that is no white space both read a byte a character (in
// any code page) and read as UTF-8. A line end ends the line in both; a
// UTF-8 lead byte takes one into its character only in text that breaks
// UTF-8, which is read a byte a character unless its first non-ASCII bytes
// were sound.
void InputBound::Byte(uint8_t byte) {
  if (byte < 0x80 ? !IsBlank(byte) : !BlankInSomeCodePage(byte)) graphic_ = true;
  // A lead byte takes the bytes after it, whatever they are.
  utf8Form_[utf8Held_++] = byte;
  if (utf8Held_ == Utf8Length(utf8Form_[0])) {
    if (!IsBlank(Utf8Character(utf8Form_))) utf8Graphic_ = true;
    utf8Held_ = 0;
  }
  if (byte >= 0x80 || !IsTerminator(byte)) return;
  // A lead that took the line end makes a character of it that is no white
  // space.
  if (utf8Held_ > 0) utf8Graphic_ = true;
  if (graphic_ && utf8Graphic_) ++lines_;
  graphic_ = utf8Graphic_ = false;
  utf8Held_ = 0;
}

void InputBound::Character(char16_t c) {
  if (IsTerminator(c)) {
    if (graphic_) ++lines_;
    graphic_ = false;
  } else if (!IsSpace(c)) {
    graphic_ = true;
  }
}

}  // namespace velmora::vatix
