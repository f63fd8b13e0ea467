#include "engine/input_bound.h"

#include <algorithm>
#include <array>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

bool IsBlank(char16_t c) { return IsTerminator(c) || IsSpace(c); }

// Whether a byte of 0x80 or above is white space or a line end in one of the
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
  start_ = detected.startOffset;
  if (detected.encoding == kUtf16Le) {
    reading_ = Reading::kUtf16;
  } else if (!detected.awaitsNonAscii) {
    reading_ = detected.encoding == kUtf8 ? Reading::kUtf8 : Reading::kSingleByte;
  }
  bool ended = false;
  for (uint64_t at = 0; at < kBlockSize; ++at) ended = Count(first_[at], at) || ended;
  return ended;
}

bool InputBound::Count(uint8_t byte, uint64_t at) {
  if (byte >= 0x80) firstHigh_ = std::min(firstHigh_, at);
  if (at >= start_) Read(byte);
  // Where the first byte of 0x80 or above lies decides how the text is read
  // from there: the copy holds the bytes that decision looks at.
  return lines_ >= lineLimit_ && (firstHigh_ == UINT64_MAX || at + 1 >= firstHigh_ + kBlockSize);
}

void InputBound::Read(uint8_t byte) {
  switch (reading_) {
    case Reading::kUtf16:
      if (!lowByteHeld_) {
        lowByte_ = byte;
        lowByteHeld_ = true;
      } else {
        Character(char16_t(lowByte_ | byte << 8));
        lowByteHeld_ = false;
      }
      break;
    case Reading::kUtf8:
      Utf8Byte(byte);
      break;
    case Reading::kSingleByte:
      SingleByte(byte);
      break;
    case Reading::kAscii:
      if (byte < 0x80) {
        Character(byte);
        break;
      }
      reading_ = Reading::kJudging;
      [[fallthrough]];
    case Reading::kJudging:
      judged_[judgedHeld_++] = byte;
      if (judgedHeld_ == kBlockSize) Judged();
      break;
  }
}

// The held bytes have decided how the text reads from its first byte of
// 0x80 or above; they are counted that way.
void InputBound::Judged() {
  reading_ =
      EncodingAtNonAscii(judged_, judgedHeld_) == kUtf8 ? Reading::kUtf8 : Reading::kSingleByte;
  for (uint32_t i = 0; i < judgedHeld_; ++i) Read(judged_[i]);
}

// As the pick's decoder reads UTF-8: a lead byte takes the bytes after it,
// whatever they are, a line end among them too.
void InputBound::Utf8Byte(uint8_t byte) {
  utf8Form_[utf8Held_++] = byte;
  if (utf8Held_ < Utf8Length(utf8Form_[0])) return;
  utf8Held_ = 0;
  Character(Utf8Character(utf8Form_));
}

// Which code page the pick reads single-byte text in is not known here: a
// byte of 0x80 or above makes a line count only when it is no white space in
// any of them, so that the copy never ends before the pick's last line.
void InputBound::SingleByte(uint8_t byte) {
  if (byte < 0x80) {
    Character(byte);
  } else if (!BlankInSomeCodePage(byte)) {
    graphic_ = true;
  }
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
