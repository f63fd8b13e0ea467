#include "engine/input_bound.h"

#include <algorithm>
#include <array>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// Which code page the pick reads single-byte text in is not known here: a
// byte of 0x80 or above reads as white space where it is white space or a
// line end in any of them, so that a line counts only where it counts in
// every one and the copy never ends before the pick's last line.
const uint16_t* BlankWhereAnyCodePageIs() {
  static const std::array<uint16_t, 128> units = [] {
    std::array<uint16_t, 128> table{};
    for (size_t j = 0; j < table.size(); ++j) {
      table[j] = CodePageTables[0][j];
      for (const auto& codePage : CodePageTables) {
        if (IsTerminator(codePage[j]) || IsSpace(codePage[j])) table[j] = u' ';
      }
    }
    return table;
  }();
  return units.data();
}

// Of size bytes fed to a scanner in the state before, when it had numbered
// counted lines, how many it takes to end its last line, which they end.
// Each try scans them anew from there, the lines numbered since forgotten.
size_t BytesToLastLineEnd(const LineScanner& before, uint32_t counted, LineOffsets& lines,
                          const uint8_t* bytes, size_t size) {
  const auto endsWithin = [&](size_t count) {
    lines.Truncate(counted);
    LineScanner probe = before;
    probe.Feed(bytes, count);
    return probe.lastLineEnded();
  };
  size_t low = 0, high = size;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (endsWithin(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

InputBound::InputBound(uint64_t byteLimit, uint32_t lineLimit)
    : byteLimit_(byteLimit), lineLimit_(lineLimit), lines_(new LineOffsets) {}

size_t InputBound::Keep(void* bound, const uint8_t* bytes, size_t size, bool* last) {
  return static_cast<InputBound*>(bound)->Take(bytes, size, last);
}

size_t InputBound::Take(const uint8_t* bytes, size_t size, bool* last) {
  const size_t room = size_t(std::min<uint64_t>(size, byteLimit_ - seen_));
  held_.insert(held_.end(), bytes, bytes + room);
  const uint64_t end = Scan();
  if (end != kGoesOn) {
    *last = true;
    const size_t kept = size_t(std::max(end, seen_) - seen_);
    seen_ += kept;
    return kept;
  }
  seen_ += room;
  if (room < size) {
    exceeded_ = true;
    *last = true;
  }
  return room;
}

uint64_t InputBound::Scan() {
  if (!scanner_) {
    // The pick tells the encoding from its first block.
    if (held_.size() < kBlockSize) return kGoesOn;
    const DetectedEncoding detected = DetectEncoding(held_.data(), kBlockSize);
    scanner_.emplace(detected.encoding, BlankWhereAnyCodePageIs(), detected.startOffset,
                     lines_.get(), lineLimit_, detected.awaitsNonAscii);
    held_.erase(held_.begin(), held_.begin() + detected.startOffset);
    decidedBy_ = kBlockSize;
  }
  for (;;) {
    if (scanner_->atNonAscii()) {
      // And from a block's worth of bytes from its first of 0x80 or above.
      if (held_.size() < kBlockSize) return kGoesOn;
      decidedBy_ = scanner_->offset() + kBlockSize;
      scanner_->Decide(EncodingAtNonAscii(held_.data(), kBlockSize));
    }
    const LineScanner before = *scanner_;
    const uint32_t counted = scanner_->lines();
    const size_t used = scanner_->Feed(held_.data(), held_.size());
    if (scanner_->lastLineEnded()) {
      const size_t toEnd = BytesToLastLineEnd(before, counted, *lines_, held_.data(), held_.size());
      return std::max(decidedBy_, before.offset() + toEnd);
    }
    held_.erase(held_.begin(), held_.begin() + ptrdiff_t(used));
    if (!scanner_->atNonAscii()) return kGoesOn;
  }
}

}  // namespace velmora::vatix
