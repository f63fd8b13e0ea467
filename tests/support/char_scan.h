// The line scan done the slow way, one decoded character at a time through
// ReadFileChar: what the fast scan (engine/line_scan.h) must match exactly.
// Header only, so that fuzz targets can use it without GoogleTest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/line_scan.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix::test {

// What a scan found: the line offsets, where it stopped, whether the read
// failed, and the encoding it read the file in.
struct ScanOutcome {
  std::vector<uint64_t> lines;
  uint64_t end = 0;
  bool failed = false;
  int encoding = kSingleByte;

  bool operator==(const ScanOutcome&) const = default;
};

// A file opened and its first block read, as the pick has it before its scan.
struct OpenedFile {
  UniqueFile file;
  UniqueBlock block;
  uint32_t count = 0, position = 0;
  int32_t firstByte = -1;  // -1 a read error, -2 an empty file
};

inline OpenedFile OpenAndReadFirst(const std::u16string& name, uint32_t blockSize) {
  OpenedFile opened;
  uint32_t error = 0;
  opened.file.reset(Platform().openRead(name.c_str(), &error));
  opened.block = AllocateBlock(blockSize);
  opened.firstByte =
      ReadFileByte(&opened.file, name.c_str(), &opened.block, &opened.count, &opened.position);
  return opened;
}

// Decodes the file named from startOffset on in the given encoding and
// indexes at most capacity lines (kMaxIndexedLines at most), stopping where
// the next one would begin.
inline ScanOutcome CharacterScan(const std::u16string& name, int encoding, int codePageIndex,
                                 uint32_t startOffset, uint32_t capacity) {
  ScanOutcome outcome;
  outcome.encoding = encoding;
  OpenedFile opened = OpenAndReadFirst(name, kBlockSize);
  outcome.failed = opened.firstByte == -1;
  if (opened.firstByte < 0) return outcome;
  uint32_t position = startOffset;
  PendingUnits units;
  uint64_t offset = startOffset, lineStart = 0;
  bool inLine = false, pending = false;
  for (;;) {
    const uint32_t before = position;
    const char16_t c = ReadFileChar(&opened.file, name.c_str(), encoding, codePageIndex,
                                    &opened.block, &opened.count, &position, &units);
    if (position == kPositionError) {
      outcome.failed = true;
      break;
    }
    if (position == kPositionEnd) break;
    const bool terminator = c == 0 || c == u'\n' || c == u'\r';
    if (inLine) {
      inLine = !terminator;
    } else if (terminator) {
      pending = false;
    } else {
      if (!pending) {
        pending = true;
        lineStart = offset;
      }
      if (!IsSpace(c)) {
        if (outcome.lines.size() == capacity) break;
        outcome.lines.push_back(lineStart);
        inLine = true;
        pending = false;
      }
    }
    // A unit pending from the character before takes no byte.
    offset += position >= before ? position - before : uint64_t(position) + kBlockSize - before;
  }
  outcome.end = offset;
  return outcome;
}

// The text of the line that starts at offset, decoded character by
// character up to its line end or the end of the file.
inline std::u16string LineText(const std::u16string& name, int encoding, int codePageIndex,
                               uint64_t offset) {
  uint32_t error = 0;
  UniqueFile file(Platform().openRead(name.c_str(), &error));
  if (!file || !Platform().seekFile(file.get(), offset)) return u"<unreadable>";
  UniqueBlock block = AllocateBlock(kBlockSize);
  uint32_t count = 0, position = 0;
  PendingUnits pending;
  std::u16string text;
  for (;;) {
    const char16_t c = ReadFileChar(&file, name.c_str(), encoding, codePageIndex, &block, &count,
                                    &position, &pending);
    if (position == kPositionError) return u"<unreadable>";
    if (position == kPositionEnd || IsTerminator(c)) return text;
    text += c;
  }
}

// One index for the fast scans, emptied for each: it is large, and the
// tests scan often.
inline LineOffsets* EmptyOffsets() {
  static LineOffsets offsets;
  offsets.Clear();
  return &offsets;
}

// What the scanner found, once it has done.
inline ScanOutcome Outcome(const LineScanner& scanner, const LineOffsets& offsets) {
  ScanOutcome outcome;
  for (uint32_t line = 0; line < offsets.size(); ++line) outcome.lines.push_back(offsets[line]);
  outcome.end = scanner.offset();
  outcome.encoding = scanner.encoding();
  return outcome;
}

// The fast scan over the same file in the given encoding, or, without one,
// in the encoding detected as the pick detects it.
inline ScanOutcome FastScan(const std::u16string& name, std::optional<int> encoding,
                            int codePageIndex, uint32_t startOffset, uint32_t capacity,
                            ScanPath path = ChosenScanPath()) {
  ScanOutcome outcome;
  outcome.encoding = encoding.value_or(kSingleByte);
  OpenedFile opened = OpenAndReadFirst(name, kScanBufferSize);
  outcome.failed = opened.firstByte == -1;
  if (opened.firstByte < 0) return outcome;
  const DetectedEncoding detected = encoding ? DetectedEncoding{*encoding, startOffset}
                                             : DetectEncoding(opened.block.get(), opened.count);
  LineOffsets* const offsets = EmptyOffsets();
  LineScanner scanner(detected.encoding, codePageIndex, detected.startOffset, offsets, capacity,
                      detected.awaitsNonAscii, path);
  const int32_t lines = IndexLines(&opened.file, name.c_str(), &opened.block, opened.count,
                                   detected.startOffset, scanner);
  outcome.failed = lines < 0;
  return outcome.failed ? outcome : Outcome(scanner, *offsets);
}

// The encoding a file of these bytes is read in, found the plain way: by
// its mark or as UTF-16 by the first block, else by the block's worth of
// bytes from the first non-ASCII byte on, wherever that stands.
inline DetectedEncoding ExpectedEncoding(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint32_t first = uint32_t(std::min<size_t>(bytes.size(), kBlockSize));
  const DetectedEncoding byFirstBlock = DetectEncoding(data, first);
  if (byFirstBlock.encoding == kUtf16Le || byFirstBlock.startOffset > 0) return byFirstBlock;
  size_t at = 0;
  while (at < bytes.size() && data[at] < 0x80) ++at;
  const uint32_t size = uint32_t(std::min<size_t>(bytes.size() - at, kBlockSize));
  return {LooksLikeUtf8(data + at, size) ? kUtf8 : kSingleByte, 0, true};
}

// The character scan of a file of these bytes in the encoding the pick
// detects. A scan that its cap stops before the first non-ASCII byte is
// left undecided, as single-byte text: every line it indexed is ASCII,
// which reads alike in every encoding.
inline ScanOutcome DetectedCharacterScan(const std::u16string& name, const std::string& bytes,
                                         int codePageIndex, uint32_t capacity) {
  const DetectedEncoding detected = ExpectedEncoding(bytes);
  ScanOutcome outcome =
      CharacterScan(name, detected.encoding, codePageIndex, detected.startOffset, capacity);
  const size_t firstNonAscii =
      std::find_if(bytes.begin(), bytes.end(), [](char b) { return uint8_t(b) >= 0x80; }) -
      bytes.begin();
  if (detected.awaitsNonAscii && outcome.end < firstNonAscii) outcome.encoding = kSingleByte;
  return outcome;
}

// The fast scan over bytes in memory, fed in pieces of the given sizes in
// turn (the last size repeats), as reads of any length would deliver them.
// awaitsNonAscii: the bytes are decided at their first non-ASCII byte.
inline ScanOutcome PieceScan(const std::string& bytes, int encoding, int codePageIndex,
                             uint32_t capacity, const std::vector<size_t>& pieces,
                             bool awaitsNonAscii = false, ScanPath path = ChosenScanPath()) {
  LineOffsets* const offsets = EmptyOffsets();
  LineScanner scanner(encoding, codePageIndex, 0, offsets, capacity, awaitsNonAscii, path);
  std::string held;
  const auto feed = [&] {
    held.erase(0, scanner.Feed(reinterpret_cast<const uint8_t*>(held.data()), held.size()));
  };
  size_t next = 0;
  for (size_t k = 0; next < bytes.size() && !scanner.finished(); ++k) {
    const size_t size = std::min(pieces[std::min(k, pieces.size() - 1)], bytes.size() - next);
    held.append(bytes, next, size);
    next += size;
    feed();
    if (scanner.atNonAscii() && (held.size() >= kBlockSize || next == bytes.size())) {
      const uint32_t judged = uint32_t(std::min<size_t>(held.size(), kBlockSize));
      scanner.Decide(EncodingAtNonAscii(reinterpret_cast<const uint8_t*>(held.data()), judged));
      feed();
    }
  }
  return Outcome(scanner, *offsets);
}

}  // namespace velmora::vatix::test
