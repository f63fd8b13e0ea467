/*
 * Reads a batch file's bytes in 16 KiB blocks, decodes them by their byte-order mark and splits
 * the text into lines. A failed open or read gives the system's reason instead.
 */
#include "host/batch_file.h"

#include "host/system_reason.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

std::u16string DecodeBatchText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    std::u16string text;
    // Each pair is joined low byte first; an odd last byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    }
    return text;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Without the UTF-16LE mark, decoding follows the system's bytes.
  return FromSystemBytes(bytes);
}

}  // namespace

std::vector<std::u16string> SplitBatchLines(std::string_view bytes) {
  const std::u16string text = DecodeBatchText(bytes);
  std::vector<std::u16string> lines;
  size_t start = 0;
  // A trailing LF adds no empty line: for "a\nb\n", start reaches the size after "b", giving two
  // lines; empty text gives none.
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    if (line.ends_with(u'\r')) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool ReadBatchFile(const std::u16string& name, std::vector<std::u16string>& lines,
                   std::u16string& error) {
  uint32_t code = 0;
  const UniqueFile file(Platform().openRead(name.c_str(), &code));
  if (!file) {
    error = SystemReason(code);
    return false;
  }
  std::string bytes;
  char block[16384];
  // got starts at 1 only to enter the loop; a read of zero bytes ends it.
  for (uint32_t got = 1; got > 0;) {
    if (!Platform().readFile(file.get(), block, sizeof block, &got, &code)) {
      error = SystemReason(code);
      return false;
    }
    bytes.append(block, got);
  }
  lines = SplitBatchLines(bytes);
  return true;
}

}  // namespace velmora::vatix
