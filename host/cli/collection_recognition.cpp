#include "host/cli/collection_recognition.h"

#include <algorithm>

#include "host/base/read_on.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// strfile's header: five 32-bit big-endian numbers, then the delimiter.
constexpr size_t kIndexHeaderBytes = 24;
constexpr size_t kIndexDelimiterAt = 20;
// Fewer "%" lines than this in twenty non-blank ones is a sayings file
// that happens to hold some.
constexpr size_t kOneSeparatorIn = 20;

// strfile writes the index under exactly this name.
std::u16string IndexName(const std::u16string& name) { return name + u".dat"; }

// Whether the index that lies beside the file is fortune's.
bool IndexIsFortunes(const std::u16string& name) {
  uint32_t error = 0;
  const UniqueFile index(Platform().openRead(IndexName(name).c_str(), &error));
  char header[kIndexHeaderBytes];
  uint32_t got = 0;
  return index && Platform().isDiskFile(index.get()) &&
         Platform().readBlock(index.get(), header, kIndexHeaderBytes, &got, &error) &&
         IsFortuneIndex(std::string_view(header, got));
}

}  // namespace

void CollectionLines::Feed(std::string_view bytes) {
  for (;;) {
    const size_t end = bytes.find('\n');
    // Most lines are told from their first character on: the rest of
    // them is passed over as fast as the end of the line is found.
    for (size_t k = 0; k < std::min(end, bytes.size()) && line_ != Line::kOther; ++k) {
      const char c = bytes[k];
      if (c == ' ' || c == '\t' || c == '\r') continue;
      line_ = line_ == Line::kBlank && c == '%' ? Line::kSeparator : Line::kOther;
    }
    if (end == std::string_view::npos) return;
    lines_ += line_ != Line::kBlank;
    separators_ += line_ == Line::kSeparator;
    line_ = Line::kBlank;
    bytes.remove_prefix(end + 1);
  }
}

bool CollectionLines::MakeCollection(bool wholeFile) const {
  // The last line, where nothing ends it, counts only where the file ends.
  const bool last = wholeFile && line_ != Line::kBlank;
  const size_t separators = separators_ + (last && line_ == Line::kSeparator);
  const size_t lines = lines_ + last;
  return separators >= 2 && separators * kOneSeparatorIn >= lines;
}

bool LinesMakeCollection(std::string_view bytes, bool wholeFile) {
  CollectionLines lines;
  lines.Feed(bytes);
  return lines.MakeCollection(wholeFile);
}

bool IsFortuneIndex(std::string_view bytes) {
  if (bytes.size() < kIndexHeaderBytes) return false;
  const bool knownVersion =
      bytes.substr(0, 3) == std::string_view("\0\0\0", 3) && (bytes[3] == 1 || bytes[3] == 2);
  return knownVersion && bytes[kIndexDelimiterAt] == '%';
}

bool ReadHead(OsFile* file, std::optional<uint64_t> size, FileHead& head, uint32_t& error) {
  // The first read is sized to the file where its size is known, a byte
  // more to see that it ends there: a buffer touched in full costs a small
  // file's run more than the file does. The reads go on, growing, for a
  // file that holds more than it says (those of /proc say 0) or has grown.
  const uint64_t first = size ? std::min<uint64_t>(*size + 1, kRecognitionBytes) : kFirstRead;
  head.bytes.clear();
  if (!ReadOn(file, head.bytes, kRecognitionBytes, error, uint32_t(first))) return false;
  head.whole = head.bytes.size() < kRecognitionBytes;
  return true;
}

bool IndexLiesBeside(const std::u16string& name) {
  return Platform().existsAsSpelled(IndexName(name).c_str());
}

bool IsCollection(const std::u16string& name, bool linesMakeCollection,
                  std::optional<bool> indexLies) {
  if (linesMakeCollection) return true;
  return (indexLies ? *indexLies : IndexLiesBeside(name)) && IndexIsFortunes(name);
}

bool LiesAsCollection(const std::u16string& name) {
  uint32_t error = 0;
  const UniqueFile file(Platform().openRead(name.c_str(), &error));
  if (!file || !Platform().isDiskFile(file.get())) return false;
  // Judged as read, through a small block: the whole head in memory would
  // fault in a fresh page for each 4 KiB of it, which costs a pick from a
  // large file more than all the reads.
  CollectionLines lines;
  char block[4096];
  uint64_t held = 0;
  while (held < kRecognitionBytes) {
    uint32_t got = 0;
    if (!Platform().readBlock(file.get(), block,
                              uint32_t(std::min<uint64_t>(sizeof block, kRecognitionBytes - held)),
                              &got, &error)) {
      return false;
    }
    if (got == 0) break;
    lines.Feed(std::string_view(block, got));
    held += got;
  }
  return IsCollection(name, lines.MakeCollection(held < kRecognitionBytes), std::nullopt);
}

}  // namespace velmora::vatix
