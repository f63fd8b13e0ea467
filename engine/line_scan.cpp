#include "engine/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// UTF-16 units are read straight from memory.
static_assert(std::endian::native == std::endian::little);

// Zero bytes of a hole the scan reads before it passes over the rest: by
// then any line has ended and any character has started anew.
constexpr uint64_t kHoleLead = 8;

uint16_t UnitAt(const uint8_t* bytes) {
  uint16_t unit;
  std::memcpy(&unit, bytes, sizeof unit);
  return unit;
}

// A UTF-8 lead byte that takes the next one or two bytes with it, whatever
// they are.
bool IsUtf8Lead(uint8_t b) { return b >= 0xC0 && b < 0xF0; }

}  // namespace

LineScanner::LineScanner(int encoding, int codePageIndex, uint64_t offset, LineOffsets* lines,
                         uint32_t capacity, bool awaitsNonAscii, ScanPath path)
    : LineScanner(encoding, CodePageTables[codePageIndex], offset, lines, capacity, awaitsNonAscii,
                  path) {}

LineScanner::LineScanner(int encoding, const uint16_t* highBytes, uint64_t offset,
                         LineOffsets* lines, uint32_t capacity, bool awaitsNonAscii, ScanPath path)
    : search_(SearchFor(path)),
      encoding_(encoding),
      table_(highBytes),
      offset_(offset),
      lines_(lines),
      capacity_(capacity),
      awaitsNonAscii_(awaitsNonAscii) {}

[[gnu::always_inline]] inline bool LineScanner::NumberLine(uint64_t start) {
  if (lines_->size() == capacity_) [[unlikely]] {
    finished_ = true;
    return false;
  }
  lines_->Append(start);
  inLine_ = true;
  pending_ = false;
  return true;
}

// Most lines start with a printable ASCII character, which is no space:
// the class table is asked only for the others.
[[gnu::always_inline]] inline bool LineScanner::BetweenLines(char16_t c, uint64_t at) {
  if (c > u' ' && c < 0x7F) [[likely]] {
    return NumberLine(pending_ ? lineStart_ : at);
  }
  if (IsTerminator(c)) {
    pending_ = false;
    return true;
  }
  if (!pending_) {
    pending_ = true;
    lineStart_ = at;
  }
  return IsSpace(c) || NumberLine(lineStart_);
}

size_t LineScanner::Feed(const uint8_t* bytes, size_t size) {
  if (finished_ || atNonAscii_) return 0;
  size_t used;
  if (awaitsNonAscii_) {
    used = FeedSingleByte<true>(bytes, size);
    atNonAscii_ = used < size && !finished_;
    offset_ += used;
    return used;
  }
  switch (encoding_) {
    case kUtf16Le:
      used = FeedUtf16(bytes, size);
      break;
    case kUtf8:
      used = FeedUtf8(bytes, size);
      break;
    default:
      used = FeedSingleByte<false>(bytes, size);
      break;
  }
  offset_ += used;
  return used;
}

// Right after a terminator, where nothing is pending, the next line most
// often begins at once, or after the LF of a CR LF, with a printable ASCII
// character: numbers that line and returns the offset past its first
// character. Otherwise leaves the line and returns at, the offset past the
// terminator. Characters of step bytes; a printable ASCII byte is a whole
// character in every encoding of one byte or more.
template <size_t step>
[[gnu::always_inline]] inline size_t LineScanner::AfterTerminator(const uint8_t* bytes, size_t at,
                                                                  size_t size) {
  const auto character = [bytes](size_t i) -> char16_t {
    return step == 1 ? bytes[i] : UnitAt(bytes + i);
  };
  size_t i = at;
  if (i + step <= size && character(i) == u'\n') i += step;
  if (i + step <= size) {
    const char16_t c = character(i);
    if (c > u' ' && c < 0x7F && lines_->size() != capacity_) {
      lines_->Append(offset_ + i);
      return i + step;
    }
  }
  inLine_ = false;
  return at;
}

// Single-byte text; or text that is all ASCII so far, up to its first byte
// of 0x80 or above.
template <bool stopsAtNonAscii>
size_t LineScanner::FeedSingleByte(const uint8_t* bytes, size_t size) {
  PlaceFinder places(stopsAtNonAscii ? search_.ascii : search_.singleByte, bytes, size);
  size_t i = 0;
  while (i < size) {
    if (inLine_) {
      i = places.Next(i);
      if (i == size || (stopsAtNonAscii && bytes[i] >= 0x80)) break;
      i = AfterTerminator<1>(bytes, i + 1, size);
      continue;
    }
    const uint8_t b = bytes[i];
    if (stopsAtNonAscii && b >= 0x80) break;
    if (!BetweenLines(b < 0x80 ? char16_t(b) : table_[b - 0x80], offset_ + i)) break;
    ++i;
  }
  return i;
}

size_t LineScanner::FeedUtf16(const uint8_t* bytes, size_t size) {
  const size_t whole = size & ~size_t(1);
  PlaceFinder places(search_.utf16, bytes, whole);
  size_t i = 0;
  while (i < whole) {
    if (inLine_) {
      i = places.Next(i);
      if (i == whole) break;
      i = AfterTerminator<2>(bytes, i + 2, whole);
      continue;
    }
    if (!BetweenLines(UnitAt(bytes + i), offset_ + i)) break;
    i += 2;
  }
  return i;
}

size_t LineScanner::FeedUtf8(const uint8_t* bytes, size_t size) {
  PlaceFinder places(search_.utf8, bytes, size);
  size_t i = 0;  // always where a character starts
  while (i < size) {
    if (!inLine_) {
      const size_t length = Utf8Length(bytes[i]);
      if (i + length > size) break;
      if (!BetweenLines(Utf8Character(bytes + i), offset_ + i)) break;
      i += length;
      continue;
    }
    // Where a terminator may start, or the end of the bytes.
    const size_t target = places.Next(i);
    // Leads take the bytes after them with them, so the target counts only
    // where a character starts. A position is such a start when the two
    // bytes before it are no leads, and so is every position reached by
    // decoding on from there.
    size_t from = target;
    while (from > i &&
           (IsUtf8Lead(bytes[from - 1]) || (from - 1 > i && IsUtf8Lead(bytes[from - 2])))) {
      --from;
    }
    while (from < target && from + Utf8Length(bytes[from]) <= size) from += Utf8Length(bytes[from]);
    if (from < target) return from;  // a character cut by the end of the bytes
    i = from;
    if (i > target || i == size) continue;  // the target was taken by the character before it
    const size_t candidateLength = Utf8Length(bytes[i]);
    if (i + candidateLength > size) break;
    const bool ends = IsTerminator(Utf8Character(bytes + i));
    i += candidateLength;
    if (ends) i = AfterTerminator<1>(bytes, i, size);
  }
  return i;
}

namespace {

// The next hole of the file from a position on, asked for once per hole.
struct HoleFinder {
  OsFile* file;
  uint64_t start = 0, end = 0;
  bool none = false;

  // The hole that ends after at, if there is one.
  bool Ahead(uint64_t at) {
    if (none) return false;
    if (end <= at) none = !Platform().findHole(file, at, &start, &end);
    return !none;
  }
};

// Reads up to size bytes of the file into to. A failure is reported as the
// decoder reports it, and the file and the block are released.
bool ReadMore(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint8_t* to,
              uint32_t size, uint32_t* got) {
  uint32_t error = 0;
  if (Platform().readBlock(file->get(), to, size, got, &error)) return true;
  ReportFileError(u"Error reading \"%s\":\r\n", name, error);
  block->reset();
  file->reset();
  return false;
}

// How much the scan reads at position of the file: little at first into a
// buffer whose pages are not in place, where each page a read first
// reaches costs a page fault.
uint32_t ReadSizeAt(uint64_t position, bool pagesInPlace) {
  return position < kScanFirstBytes && !pagesInPlace ? kScanFirstReadSize : kScanReadSize;
}

}  // namespace

int32_t IndexLines(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t held,
                   uint32_t startOffset, LineScanner& scanner, uint8_t* buffer) {
  const bool pagesInPlace = buffer != nullptr;
  if (!pagesInPlace) buffer = block->get();
  // The bytes not scanned yet stand at the front of the buffer.
  size_t kept = held - startOffset;
  std::memmove(buffer, block->get() + startOffset, kept);
  uint64_t position = held;  // of the file: where the next read starts
  bool atEnd = false;        // the reads for the decision met the end of the file
  HoleFinder holes{file->get()};
  for (;;) {
    const size_t used = scanner.Feed(buffer, kept);
    if (scanner.finished()) break;
    kept -= used;
    std::memmove(buffer, buffer + used, kept);
    if (scanner.atNonAscii()) {
      // The bytes that decide are read once, on into the buffer, and then
      // scanned from where the scan stopped.
      uint32_t got = 1;
      while (kept < kBlockSize && got > 0) {
        const uint32_t size =
            std::min(ReadSizeAt(position, pagesInPlace), uint32_t(kScanBufferSize - kept));
        if (!ReadMore(file, name, block, buffer + kept, size, &got)) return -1;
        position += got;
        kept += got;
      }
      atEnd = got == 0;
      scanner.Decide(EncodingAtNonAscii(buffer, uint32_t(std::min<size_t>(kept, kBlockSize))));
      continue;
    }
    // The end is not read for a second time, which costs a small file a
    // system call.
    if (atEnd) break;
    // Inside a hole, once the scan has seen that it changes nothing more,
    // what is left of it is passed over. An even count keeps UTF-16 units
    // where they were.
    if (holes.Ahead(position) && position >= holes.start + kHoleLead && scanner.idle() &&
        std::all_of(buffer, buffer + kept, [](uint8_t b) { return b == 0; })) {
      const uint64_t to = holes.end - ((holes.end - position) & 1);
      if (to > position && Platform().seekFile(file->get(), to)) {
        scanner.SkipZeros(to - position);
        position = to;
      }
    }
    uint32_t got = 0;
    if (!ReadMore(file, name, block, buffer + kept, ReadSizeAt(position, pagesInPlace), &got))
      return -1;
    // At the end a character cut short is lost, as the decoder loses it.
    if (got == 0) break;
    position += got;
    kept += got;
  }
  return int32_t(scanner.lines());
}

}  // namespace velmora::vatix
