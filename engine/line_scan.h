// Finding where the non-blank lines of a file begin, at the speed of memory.
//
// The character decoder (engine/decode.h) defines what a line is; the scan
// gives exactly the offsets it would, but looks at the bytes between lines
// only as far as it must to find the next terminator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/line_offsets.h"
#include "engine/terminator_search.h"
#include "platform/handles.h"

namespace velmora::vatix {

// The scan's buffer: the first block the decoder reads, or a read of the
// scan's own after the few bytes of a character cut by the previous read.
inline constexpr uint32_t kScanReadSize = 128 * 1024;
inline constexpr uint32_t kScanBufferSize = kScanReadSize + 4;
// The first bytes of a file are read in smaller pieces: each page of the
// buffer that a read first reaches costs a page fault, which the saved
// system calls repay only in a large file.
inline constexpr uint32_t kScanFirstReadSize = 32 * 1024;
inline constexpr uint64_t kScanFirstBytes = 4 << 20;

// The scan over bytes in memory, fed in pieces of any size.
class LineScanner {
 public:
  // offset: where in the file the first byte fed lies. lines receives up
  // to capacity line offsets. awaitsNonAscii: the encoding is undecided
  // until the first byte of 0x80 or above, where the scan stops for Decide.
  // path: how the places where lines may end are searched for.
  LineScanner(int encoding, int codePageIndex, uint64_t offset, LineOffsets* lines,
              uint32_t capacity, bool awaitsNonAscii = false, ScanPath path = ChosenScanPath());
  // The same with single-byte text read by a table of its own: the units
  // of the bytes 0x80 to 0xFF.
  LineScanner(int encoding, const uint16_t* highBytes, uint64_t offset, LineOffsets* lines,
              uint32_t capacity, bool awaitsNonAscii = false, ScanPath path = ChosenScanPath());

  // Scans the whole characters at the front of bytes and returns how many
  // bytes they took: all of them, but for a character cut by the end of
  // bytes (to be fed again with what follows) or the rest after the scan
  // finished.
  size_t Feed(const uint8_t* bytes, size_t size);

  // Passes over count NUL bytes without looking at them; only while idle,
  // where they change nothing.
  void SkipZeros(uint64_t count) { offset_ += count; }

  // Stopped before the file's first non-ASCII byte, which Feed takes only
  // once Decide has named the encoding from there on.
  bool atNonAscii() const { return atNonAscii_; }
  void Decide(int encoding) {
    encoding_ = encoding;
    awaitsNonAscii_ = atNonAscii_ = false;
  }
  int encoding() const { return encoding_; }

  // The line cap was reached: the rest of the file does not matter.
  bool finished() const { return finished_; }
  // The cap was reached and the last line it numbers has ended.
  bool lastLineEnded() const { return lines_->size() == capacity_ && !inLine_; }
  // Between lines with no line begun: NUL bytes, which end lines, change
  // nothing from here on.
  bool idle() const { return !inLine_ && !pending_; }
  uint32_t lines() const { return lines_->size(); }
  // The file offset just past the last character scanned.
  uint64_t offset() const { return offset_; }

 private:
  template <bool stopsAtNonAscii>
  size_t FeedSingleByte(const uint8_t* bytes, size_t size);
  size_t FeedUtf16(const uint8_t* bytes, size_t size);
  size_t FeedUtf8(const uint8_t* bytes, size_t size);
  // A character met between lines, at offset at. False once finished.
  bool BetweenLines(char16_t c, uint64_t at);
  // Numbers the line that starts at start, unless the cap is reached.
  bool NumberLine(uint64_t start);
  template <size_t step>
  size_t AfterTerminator(const uint8_t* bytes, size_t at, size_t size);

  const TerminatorSearch& search_;
  int encoding_;
  const uint16_t* table_;
  uint64_t offset_;
  LineOffsets* lines_;
  uint32_t capacity_;
  bool inLine_ = false;
  bool pending_ = false;  // a line has begun with white space
  uint64_t lineStart_ = 0;
  bool finished_ = false;
  bool awaitsNonAscii_;
  bool atNonAscii_ = false;
};

// Indexes the file's non-blank lines with scanner, which starts at
// startOffset. block (kScanBufferSize bytes) holds the file's first held
// bytes; the scan reads on into buffer, passing over the holes of sparse
// files, until the end of the file or until the scanner finishes. buffer
// (kScanBufferSize bytes) is memory whose pages are in place already, read
// in whole reads from the start; when null, the scan reads on in the block,
// whose pages its first reads reach a few at a time.
// A scanner that awaits the first non-ASCII byte is decided there, from
// the block's worth of bytes that it starts; one that its cap stops before
// that byte stays undecided, since the lines it indexed are ASCII and read
// alike in every encoding.
// Returns the number of lines, or -1 after a read error, which it reports
// as the decoder does, releasing the file and the block.
int32_t IndexLines(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t held,
                   uint32_t startOffset, LineScanner& scanner, uint8_t* buffer = nullptr);

}  // namespace velmora::vatix
