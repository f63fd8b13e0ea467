#include "host/cli/saying_lines.h"

#include <memory>

#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/line_offsets.h"
#include "engine/line_scan.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

int ReadSayingLines(const std::u16string& name, int codePageIndex,
                    const std::function<void(uint32_t number, std::u16string_view line)>& visit) {
  const char16_t* shownName = name.c_str();
  uint32_t error = 0;
  UniqueFile file(Platform().openRead(shownName, &error));
  if (!file) {
    ReportFileError(u"Error opening \"%s\":\r\n", shownName, error);
    return 2;
  }
  UniqueBlock block = AllocateBlock(kScanBufferSize);
  if (!block) return 2;
  uint32_t count = 0, position = 0;
  const int32_t first = ReadFileByte(&file, shownName, &block, &count, &position);
  if (first == -1) return 2;
  if (first == -2) return 0;
  const DetectedEncoding detected = DetectEncoding(block.get(), count);
  const auto index = std::make_unique<LineOffsets>();
  LineScanner scanner(detected.encoding, codePageIndex, detected.startOffset, index.get(),
                      kMaxIndexedLines, detected.awaitsNonAscii);
  const int32_t lines = IndexLines(&file, shownName, &block, count, detected.startOffset, scanner);
  if (lines < 0) return 2;

  // One pass from the first line on, keeping the offset of the next
  // character as a pick's read of a line keeps it.
  if (!Platform().seekFile(file.get(), detected.startOffset)) {
    ReportFileError(u"Error reading \"%s\":\r\n", shownName, kUnknownError);
    return 2;
  }
  count = position = 0;
  uint64_t offset = detected.startOffset;
  std::u16string line;
  PendingUnits pending;
  for (uint32_t number = 0; number < uint32_t(lines); ++number) {
    const uint64_t start = (*index)[number];
    const uint64_t next = number + 1 < uint32_t(lines) ? (*index)[number + 1] : UINT64_MAX;
    bool inLine = false, ended = false;
    line.clear();
    while (offset < next) {
      const uint32_t before = position;
      const char16_t c = ReadFileChar(&file, shownName, scanner.encoding(), codePageIndex, &block,
                                      &count, &position, &pending);
      if (position == kPositionError) return 2;
      if (position == kPositionEnd) {
        // The scan found more: the file is shorter now.
        if (next != UINT64_MAX) {
          ReportFileError(u"Error reading \"%s\":\r\n", shownName, kUnknownError);
          return 2;
        }
        break;
      }
      inLine = inLine || offset == start;
      if (inLine && IsTerminator(c)) ended = true;
      if (inLine && !ended && line.size() < size_t(MAX_ARG_LEN - 1)) line.push_back(c);
      const uint32_t after = position;
      offset += after > before ? after - before : uint64_t(after) + kBlockSize - before;
      if (ended && next == UINT64_MAX) break;
    }
    visit(number, line);
  }
  return 0;
}

}  // namespace velmora::vatix
