/*
 * Counts and reads the numbered lines of a sayings file. Scan opens the file, detects its encoding
 * from the first block read, and indexes line starts into the static LineIndex. CountSayings gives
 * that count, and ReadSayings collects the texts through ReadSayingLines. Each Scan clears
 * LineIndex, so only the latest scan's index is kept.
 */
#include "host/cli/sayings_lines.h"

#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/line_offsets.h"
#include "engine/line_scan.h"
#include "host/cli/saying_lines.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// Static: too big for the stack, and the host serves one choice at a time.
LineOffsets LineIndex;

struct ScannedFile {
  UniqueFile file;
  UniqueBlock block;
  uint32_t count = 0;
  uint32_t position = 0;
  uint32_t lines = 0;
  int encoding = kSingleByte;
  uint32_t startOffset = 0;
};

// Opens and indexes the file as a pick does.
bool Scan(const char16_t* name, ScannedFile& scanned) {
  uint32_t error = 0;
  scanned.file.reset(Platform().openRead(name, &error));
  if (!scanned.file) {
    ReportFileError(u"Error opening \"%s\":\r\n", name, error);
    return false;
  }
  scanned.block = AllocateBlock(kScanBufferSize);
  if (!scanned.block) return false;
  const int32_t first =
      ReadFileByte(&scanned.file, name, &scanned.block, &scanned.count, &scanned.position);
  if (first == -1) return false;
  if (first == -2) return true;  // empty: no lines
  const DetectedEncoding detected = DetectEncoding(scanned.block.get(), scanned.count);
  LineIndex.Clear();
  LineScanner scanner(detected.encoding, 0, detected.startOffset, &LineIndex, kMaxIndexedLines,
                      detected.awaitsNonAscii);
  const int32_t indexed =
      IndexLines(&scanned.file, name, &scanned.block, scanned.count, detected.startOffset, scanner);
  if (indexed < 0) return false;
  // A negative result was a failure and returned above, so the count cast here is never negative.
  scanned.lines = uint32_t(indexed);
  scanned.encoding = scanner.encoding();
  scanned.startOffset = detected.startOffset;
  return true;
}

}  // namespace

bool CountSayings(const std::u16string& name, uint32_t& count) {
  ScannedFile scanned;
  if (!Scan(name.c_str(), scanned)) return false;
  count = scanned.lines;
  return true;
}

bool ReadSayings(const std::u16string& name, std::vector<std::u16string>& lines) {
  lines.clear();
  // The result is compared with 0, which is kSuccess; after a failure, lines keeps the lines
  // visited before it.
  return ReadSayingLines(
             name, 0, [&](uint32_t, std::u16string_view line) { lines.emplace_back(line); }) == 0;
}

}  // namespace velmora::vatix
