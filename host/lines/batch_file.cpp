/*
 * Reads a batch file block by block into a byte buffer and splits it into lines at line feeds.
 * ReadBlock drops the bytes already given out before appending a new block. It also looks for a
 * byte-order mark once, which fixes the unit size. FindLineFeed resumes at scanned_ so that no
 * byte is searched twice. Next joins these steps and enforces the line length limits.
 */
#include "host/lines/batch_file.h"

#include "host/base/decimal.h"
#include "host/base/system_reason.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

// Bytes read at a time.
constexpr uint32_t kBlockSize = 16384;
// A line of more unread bytes than this, with no line feed among them, is
// too long in either encoding (at most 3 bytes a unit, but 4 for 2 units).
constexpr size_t kMaxLineBytes = 3 * kMaxLineLength + 3;

}  // namespace

std::u16string TooLongLine(int lineNumber) {
  return u"line " + Decimal(lineNumber) + u" is longer than " + Decimal(kMaxLineLength) +
         u" characters";
}

bool BatchFile::Open(const std::u16string& name, std::u16string& error) {
  uint32_t code = 0;
  file_.reset(Platform().openRead(name.c_str(), &code));
  if (!file_) error = SystemReason(code);
  return bool(file_);
}

bool BatchFile::ReadBlock(std::u16string& error) {
  char block[kBlockSize];
  uint32_t got = 0, code = 0;
  if (!Platform().readBlock(file_.get(), block, kBlockSize, &got, &code)) {
    error = SystemReason(code);
    ended_ = true;
    return false;
  }
  // Dropping the consumed bytes keeps the buffer to the unfinished line plus the new block;
  // scanned_ is shifted by the same amount so it stays relative to start_.
  bytes_.erase(0, start_);
  scanned_ -= start_;
  start_ = 0;
  bytes_.append(block, got);
  ended_ = got == 0;
  // The mark is sought once three bytes or the end are available, so a short first read cannot
  // hide a three-byte UTF-8 mark.
  if (!started_ && (bytes_.size() >= 3 || ended_)) {
    started_ = true;
    utf16_ = bytes_.starts_with("\xFF\xFE");
    if (utf16_) {
      bytes_.erase(0, 2);
    } else if (bytes_.starts_with("\xEF\xBB\xBF")) {
      bytes_.erase(0, 3);
    }
  }
  return !ended_;
}

size_t BatchFile::FindLineFeed() {
  if (!started_) return std::string::npos;
  for (; scanned_ + UnitSize() <= bytes_.size(); scanned_ += UnitSize()) {
    // In UTF-16 a line feed is 0x0A then 0x00 at an even offset; stepping by two units avoids
    // matching the 0x0A inside another unit.
    if (bytes_[scanned_] == '\n' && (!utf16_ || bytes_[scanned_ + 1] == 0)) return scanned_;
  }
  return std::string::npos;
}

std::u16string BatchFile::Decode(std::string_view bytes) const {
  if (!utf16_) return FromSystemBytes(bytes);
  std::u16string text;
  // A stray odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
  }
  return text;
}

bool BatchFile::Next(std::u16string& line, std::u16string& error) {
  error.clear();
  size_t end = FindLineFeed();
  while (end == std::string::npos && !ended_) {
    // The limit is checked before reading more, so a file with no line feed is rejected after
    // about kMaxLineBytes instead of being held whole.
    if (bytes_.size() - start_ > kMaxLineBytes) {
      error = TooLongLine(lineNumber_ + 1);
      return false;
    }
    // At the end of the file ReadBlock gives false with error empty, and the loop then ends on
    // ended_.
    if (!ReadBlock(error) && !error.empty()) return false;
    end = FindLineFeed();
  }
  // Nothing unread and no line feed means the file is finished.
  if (end == std::string::npos && start_ == bytes_.size()) return false;
  const size_t stop = end == std::string::npos ? bytes_.size() : end;
  line = Decode(std::string_view(bytes_).substr(start_, stop - start_));
  start_ = end == std::string::npos ? stop : end + UnitSize();
  scanned_ = start_;
  ++lineNumber_;
  if (line.ends_with(u'\r')) line.pop_back();
  // The length counts UTF-16 units after the CR is removed.
  if (line.size() > kMaxLineLength) {
    error = TooLongLine(lineNumber_);
    return false;
  }
  return true;
}

}  // namespace velmora::vatix
