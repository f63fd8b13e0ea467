#include "host/tools/input_bound.h"

#include <algorithm>

#include "engine/detect_encoding.h"
#include "platform/char_class.h"

namespace velmora::vatix {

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

// Single-byte text and UTF-8 are counted together: a byte below 80 is the
// character it codes in both, unless a UTF-8 lead byte just before takes it
// into its own character. Bytes that may be taken so, and bytes of 80 and
// above, count for nothing, so fewer lines are counted, never more.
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
      if (shadow_ == 0 && byte < 0x80) Character(byte);
      shadow_ = std::max(shadow_ == 0 ? 0 : shadow_ - 1, Utf8Length(byte) - 1);
    }
  }
  // Where the first byte of 80 or above lies decides how the text is read
  // from there: the copy holds the bytes that decision looks at.
  return lines_ >= lineLimit_ && (firstHigh_ == UINT64_MAX || at + 1 >= firstHigh_ + kBlockSize);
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
