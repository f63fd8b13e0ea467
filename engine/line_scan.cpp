#include "engine/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// UTF-16 units are read straight from memory.
static_assert(std::endian::native == std::endian::little);

// Zero bytes of a hole the scan reads before it passes over the rest: by
// then any line has ended and any character has started anew.
constexpr uint64_t kHoleLead = 8;

// Bytes tested together: a chunk without a hit is passed in one step.
constexpr size_t kChunk = 64;

// All ones when the value may end a line, else zero: a form compilers turn
// into vector compares when it is OR-ed over a chunk.
template <typename T>
T Candidate(T value) {
  return T(-T(value == 0)) | T(-T(value == u'\n')) | T(-T(value == u'\r'));
}

uint16_t UnitAt(const uint8_t* bytes) {
  uint16_t unit;
  std::memcpy(&unit, bytes, sizeof unit);
  return unit;
}

// A UTF-8 lead byte that takes the next one or two bytes with it, whatever
// they are.
bool IsUtf8Lead(uint8_t b) { return b >= 0xC0 && b < 0xF0; }

// Where a UTF-8 terminator may start: the byte itself, or the leads C0 and
// E0 of its overlong forms.
uint8_t Utf8Candidate(uint8_t b) { return Candidate(b) | uint8_t(-uint8_t((b & 0xDF) == 0xC0)); }

// Whether hit is not zero anywhere in the length bytes at bytes, taken in
// steps of step bytes: a loop compilers turn into vector code.
template <size_t length, size_t step, typename Hit>
bool AnyHit(const uint8_t* bytes, Hit hit) {
  decltype(hit(bytes)) any = 0;
  for (size_t k = 0; k < length; k += step) any |= hit(bytes + k);
  return any != 0;
}

// The first position from `from`, in steps of step bytes, at which hit is
// not zero; size when there is none. Chunks without a hit are passed whole,
// then the chunk with one is narrowed down a quarter of a chunk at a time.
template <size_t step, typename Hit>
size_t FindFirst(const uint8_t* bytes, size_t from, size_t size, Hit hit) {
  constexpr size_t kPart = kChunk / 4;
  while (from + kChunk <= size && !AnyHit<kChunk, step>(bytes + from, hit)) from += kChunk;
  while (from + kPart <= size && !AnyHit<kPart, step>(bytes + from, hit)) from += kPart;
  while (from + step <= size && !hit(bytes + from)) from += step;
  return from + step <= size ? from : size;
}

}  // namespace

LineScanner::LineScanner(int encoding, int codePageIndex, uint64_t offset, LineOffsets* lines,
                         uint32_t capacity)
    : encoding_(encoding),
      table_(CodePageTables[codePageIndex]),
      offset_(offset),
      lines_(lines),
      capacity_(capacity) {}

bool LineScanner::BetweenLines(char16_t c, uint64_t at) {
  if (IsTerminator(c)) {
    pending_ = false;
    return true;
  }
  if (!pending_) {
    pending_ = true;
    lineStart_ = at;
  }
  if (IsSpace(c)) return true;
  if (lines_->size() == capacity_) {
    finished_ = true;
    return false;
  }
  lines_->Append(lineStart_);
  inLine_ = true;
  pending_ = false;
  return true;
}

size_t LineScanner::Feed(const uint8_t* bytes, size_t size) {
  if (finished_) return 0;
  size_t used;
  switch (encoding_) {
    case kUtf16Le:
      used = FeedUtf16(bytes, size);
      break;
    case kUtf8:
      used = FeedUtf8(bytes, size);
      break;
    default:
      used = FeedSingleByte(bytes, size);
      break;
  }
  offset_ += used;
  return used;
}

size_t LineScanner::FeedSingleByte(const uint8_t* bytes, size_t size) {
  size_t i = 0;
  while (i < size) {
    if (inLine_) {
      i = FindFirst<1>(bytes, i, size, [](const uint8_t* p) { return Candidate(*p); });
      if (i == size) break;
      inLine_ = false;
    } else {
      const uint8_t b = bytes[i];
      if (!BetweenLines(b < 0x80 ? char16_t(b) : table_[b - 0x80], offset_ + i)) break;
    }
    ++i;
  }
  return i;
}

size_t LineScanner::FeedUtf16(const uint8_t* bytes, size_t size) {
  const size_t whole = size & ~size_t(1);
  size_t i = 0;
  while (i < whole) {
    if (inLine_) {
      i = FindFirst<2>(bytes, i, whole, [](const uint8_t* p) { return Candidate(UnitAt(p)); });
      if (i == whole) break;
      inLine_ = false;
    } else if (!BetweenLines(UnitAt(bytes + i), offset_ + i)) {
      break;
    }
    i += 2;
  }
  return i;
}

size_t LineScanner::FeedUtf8(const uint8_t* bytes, size_t size) {
  size_t i = 0;  // always where a character starts
  while (i < size) {
    const size_t length = Utf8Length(bytes[i]);
    if (i + length > size) break;
    if (!inLine_) {
      if (!BetweenLines(Utf8Character(bytes + i), offset_ + i)) break;
      i += length;
      continue;
    }
    // Where a terminator may start, or the end of the bytes.
    const size_t target =
        FindFirst<1>(bytes, i, size, [](const uint8_t* p) { return Utf8Candidate(*p); });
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
    if (IsTerminator(Utf8Character(bytes + i))) inLine_ = false;
    i += candidateLength;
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

}  // namespace

int32_t IndexLines(UniqueFile* file, const char16_t* name, UniqueBlock* block, uint32_t held,
                   uint32_t startOffset, LineScanner& scanner) {
  uint8_t* const buffer = block->get();
  // The bytes not scanned yet stand at the front of the buffer.
  size_t kept = held - startOffset;
  std::memmove(buffer, buffer + startOffset, kept);
  uint64_t position = held;  // of the file: where the next read starts
  HoleFinder holes{file->get()};
  for (;;) {
    const size_t used = scanner.Feed(buffer, kept);
    if (scanner.finished()) break;
    kept -= used;
    std::memmove(buffer, buffer + used, kept);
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
    uint32_t got = 0, error = 0;
    if (!Platform().readFile(file->get(), buffer + kept, kScanReadSize, &got, &error)) {
      ReportFileError(u"Error reading \"%s\":\r\n", name, error);
      block->reset();
      file->reset();
      return -1;
    }
    // At the end a character cut short is lost, as the decoder loses it.
    if (got == 0) break;
    position += got;
    kept += got;
  }
  return int32_t(scanner.lines());
}

}  // namespace velmora::vatix
