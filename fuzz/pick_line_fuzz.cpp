// PickLine over any file contents, in whatever encoding the contents call
// for and any code page, with a fuzzed history and remembered count. The
// picked line must be one of the file's numbered lines (found here by a scan
// of the decoded characters of its own), never one of the excluded history
// entries, and come back terminated within MAX_ARG_LEN; the history stored
// afterwards must be the pick followed by the old entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/history_store.h"
#include "engine/line_offsets.h"
#include "engine/pick_line.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "platform/char_class.h"
#include "tests/support/char_scan.h"
#include "tests/support/fake_host.h"
#include "tests/support/line_buffer.h"
#include "tests/support/stored_history.h"

namespace velmora::vatix::fuzz {
namespace {

constexpr int kCodePages = 21;
constexpr size_t kMaxFileSize = 256 * 1024;

bool IsTerminator(char16_t c) { return c == 0 || c == u'\n' || c == u'\r'; }

// The file's characters as the engine decodes them, and where each numbered
// line begins among them.
struct Decoded {
  std::vector<char16_t> chars;
  std::vector<size_t> lineStarts;

  std::u16string LineText(uint32_t line) const {
    std::u16string text;
    for (size_t i = lineStarts[line]; i < chars.size() && !IsTerminator(chars[i]); ++i) {
      if (text.size() == MAX_ARG_LEN - 1) break;
      // The limit never cuts a surrogate pair in half.
      if (text.size() == MAX_ARG_LEN - 2 && IsHighSurrogate(chars[i])) break;
      text += chars[i];
    }
    return text;
  }
};

Decoded Decode(const std::u16string& name, const std::string& contents, int codePageIndex) {
  Decoded decoded;
  uint32_t error = 0;
  UniqueFile file(Platform().openRead(name.c_str(), &error));
  FUZZ_CHECK(file);
  UniqueBlock block = AllocateBlock(kBlockSize);
  uint32_t count = 0, position = 0;
  if (ReadFileByte(&file, name.c_str(), &block, &count, &position) < 0) return decoded;
  const DetectedEncoding encoding = test::ExpectedEncoding(contents);
  position = encoding.startOffset;
  PendingUnits units;
  bool inLine = false;
  size_t pending = SIZE_MAX;
  for (;;) {
    const char16_t c = ReadFileChar(&file, name.c_str(), encoding.encoding, codePageIndex, &block,
                                    &count, &position, &units);
    FUZZ_CHECK(position != kPositionError);
    if (position == kPositionEnd) break;
    decoded.chars.push_back(c);
    if (IsTerminator(c)) {
      inLine = false;
      pending = SIZE_MAX;
    } else if (!inLine) {
      if (pending == SIZE_MAX) pending = decoded.chars.size() - 1;
      if (!IsSpace(c)) {
        if (decoded.lineStarts.size() < kMaxIndexedLines) decoded.lineStarts.push_back(pending);
        inLine = true;
      }
    }
  }
  return decoded;
}

int32_t RememberedCount(uint8_t selector) {
  switch (selector) {
    case 255:
      return 256;
    case 254:
      return -1;
    case 253:
      return 257;
    default:
      return selector;
  }
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  using namespace velmora::vatix::fuzz;
  const ScratchFolder& folder = ScratchWithEmptyStore();
  FuzzInput input(data, size);
  const int codePageIndex = input.Byte() % kCodePages;
  const int32_t n = RememberedCount(input.Byte());
  const uint8_t options = input.Byte();
  const bool biased = options & 1;
  const bool record = !(options & 2);
  const uint32_t lineNumber = (options & 4) ? input.Word() : kNoLineNumber;
  // Repeating the contents carries them over the 16 KB block boundaries.
  const int repeats = (options & 8) ? 1 + input.Byte() % 48 : 1;
  std::vector<uint32_t> history(input.Byte() % 24);
  for (uint32_t& entry : history) {
    const uint16_t word = input.Word();
    entry = word == 0xFFFF ? kEmptySlot : word % 512;
  }
  const std::string body = input.Bytes();
  std::string contents;
  for (int i = 0; i < repeats && contents.size() + body.size() <= kMaxFileSize; ++i) {
    contents += body;
  }

  const std::u16string name = folder.Path("sayings.txt").u16string();
  folder.Write(folder.Path("sayings.txt"), contents);
  if (!history.empty()) FUZZ_CHECK(test::StoreHistory(name, history));
  const std::vector<uint32_t> before = test::StoredHistory(name);

  test::ResetHost();
  LastLineNumber = -1;
  test::LineBuffer line(u"untouched");
  const int result = PickLine({.fileName = name.c_str(),
                               .line = line.data(),
                               .remembered = n,
                               .biased = biased,
                               .record = record,
                               .lineNumber = lineNumber,
                               .codePageIndex = codePageIndex});

  const Decoded decoded = Decode(name, contents, codePageIndex);
  const uint32_t lines = uint32_t(decoded.lineStarts.size());
  FUZZ_CHECK(test::Host().out.empty());
  if (lines == 0) {
    FUZZ_CHECK(result == 2);
    const std::u16string expected =
        contents.empty() ? u"\" is empty!\r\n" : u"\" contains no text!\r\n";
    FUZZ_CHECK(test::Host().err.ends_with(expected));
    FUZZ_CHECK(LastLineNumber == -1);
    FUZZ_CHECK(test::StoredHistory(name) == before);
    return 0;
  }
  FUZZ_CHECK(result == 0);
  FUZZ_CHECK(test::Host().err.empty());
  FUZZ_CHECK(line.Length() >= 0);

  const bool named = lineNumber < lines;
  if (named) {
    FUZZ_CHECK(line.Text() == decoded.LineText(lineNumber));
    FUZZ_CHECK(LastLineNumber == -1);
    FUZZ_CHECK(test::StoredHistory(name) == before);
    return 0;
  }
  if (!record) {
    FUZZ_CHECK(LastLineNumber == -1);
    FUZZ_CHECK(test::StoredHistory(name) == before);
    return 0;
  }
  FUZZ_CHECK(LastLineNumber >= 0 && uint32_t(LastLineNumber) < lines);
  const uint32_t chosen = uint32_t(LastLineNumber);
  FUZZ_CHECK(line.Text() == decoded.LineText(chosen));

  const uint32_t remembered =
      (n < 0 || n > int32_t(kHistoryLength)) ? kDefaultRemembered : uint32_t(n);
  const uint32_t exclusions = lines < 4 ? 0 : std::min(remembered, lines - 4);
  for (uint32_t i = 0; i < exclusions && i < history.size(); ++i) FUZZ_CHECK(history[i] != chosen);

  // The pick goes in front of the old entries up to the first empty slot.
  std::vector<uint32_t> expected = {chosen};
  expected.insert(expected.end(), before.begin(),
                  std::find(before.begin(), before.end(), kEmptySlot));
  expected.resize(std::min<size_t>(expected.size(), remembered));
  FUZZ_CHECK(test::StoredHistory(name) == expected);
  return 0;
}
