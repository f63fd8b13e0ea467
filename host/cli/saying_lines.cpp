#include "host/cli/saying_lines.h"

#include <vector>

#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/line_offsets.h"
#include "engine/line_scan.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// Static: too big for the stack, and a cleared one faults in no new pages;
// the host reads one file at a time.
LineOffsets LineIndex;

// A file opened and indexed as a pick does.
struct IndexedFile {
  UniqueFile file;
  UniqueBlock block;
  uint32_t count = 0, position = 0;
  int32_t lines = 0;
  int encoding = kSingleByte;
  uint32_t startOffset = 0;
};

// Gives kSuccess (an empty file has no lines), or kUnreadable after a
// failure the engine has reported.
ExitStatus IndexFile(const char16_t* name, int codePageIndex, IndexedFile& indexed) {
  uint32_t error = 0;
  indexed.file.reset(Platform().openRead(name, &error));
  if (!indexed.file) {
    ReportFileError(u"Error opening \"%s\":\r\n", name, error);
    return kUnreadable;
  }
  indexed.block = AllocateBlock(kScanBufferSize);
  if (!indexed.block) return kUnreadable;
  const int32_t first =
      ReadFileByte(&indexed.file, name, &indexed.block, &indexed.count, &indexed.position);
  if (first == -1) return kUnreadable;
  if (first == -2) return kSuccess;
  const DetectedEncoding detected = DetectEncoding(indexed.block.get(), indexed.count);
  LineIndex.Clear();
  LineScanner scanner(detected.encoding, codePageIndex, detected.startOffset, &LineIndex,
                      kMaxIndexedLines, detected.awaitsNonAscii);
  indexed.lines =
      IndexLines(&indexed.file, name, &indexed.block, indexed.count, detected.startOffset, scanner);
  if (indexed.lines < 0) return kUnreadable;
  indexed.encoding = scanner.encoding();
  indexed.startOffset = detected.startOffset;
  return kSuccess;
}

}  // namespace

bool CountSayings(const std::u16string& name, uint32_t& count) {
  IndexedFile indexed;
  if (IndexFile(name.c_str(), 0, indexed) != kSuccess) return false;
  count = uint32_t(indexed.lines);
  return true;
}

bool ReadSayings(const std::u16string& name, std::vector<std::u16string>& lines) {
  lines.clear();
  return ReadSayingLines(name, 0, [&](uint32_t, std::u16string_view line) {
           lines.emplace_back(line);
         }) == kSuccess;
}

ExitStatus ReadSayingLines(
    const std::u16string& name, int codePageIndex,
    const std::function<void(uint32_t number, std::u16string_view line)>& visit) {
  const char16_t* shownName = name.c_str();
  IndexedFile indexed;
  if (const ExitStatus status = IndexFile(shownName, codePageIndex, indexed)) return status;
  const int32_t lines = indexed.lines;
  if (lines == 0) return kSuccess;
  UniqueFile& file = indexed.file;
  UniqueBlock& block = indexed.block;
  uint32_t& count = indexed.count;
  uint32_t& position = indexed.position;
  const LineOffsets* index = &LineIndex;
  const uint32_t startOffset = indexed.startOffset;

  // One pass from the first line on, keeping the offset of the next
  // character as a pick's read of a line keeps it.
  if (!Platform().seekFile(file.get(), startOffset)) {
    ReportFileError(u"Error reading \"%s\":\r\n", shownName, kUnknownError);
    return kUnreadable;
  }
  count = position = 0;
  uint64_t offset = startOffset;
  std::u16string line;
  PendingUnits pending;
  for (uint32_t number = 0; number < uint32_t(lines); ++number) {
    const uint64_t start = (*index)[number];
    const uint64_t next = number + 1 < uint32_t(lines) ? (*index)[number + 1] : UINT64_MAX;
    bool inLine = false, ended = false;
    line.clear();
    while (offset < next) {
      const uint32_t before = position;
      const char16_t c = ReadFileChar(&file, shownName, indexed.encoding, codePageIndex, &block,
                                      &count, &position, &pending);
      if (position == kPositionError) return kUnreadable;
      if (position == kPositionEnd) {
        // The scan found more: the file is shorter now.
        if (next != UINT64_MAX) {
          ReportFileError(u"Error reading \"%s\":\r\n", shownName, kUnknownError);
          return kUnreadable;
        }
        break;
      }
      inLine = inLine || offset == start;
      if (inLine && IsTerminator(c)) ended = true;
      if (inLine && !ended && line.size() < size_t(MAX_ARG_LEN - 1)) line.push_back(c);
      const uint32_t after = position;
      // A unit pending from the character before (a surrogate pair's second
      // half) takes no byte: the same position is no new block.
      offset += after >= before ? after - before : uint64_t(after) + kBlockSize - before;
      if (ended && next == UINT64_MAX) break;
    }
    visit(number, line);
  }
  return kSuccess;
}

}  // namespace velmora::vatix
