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

std::string_view WithoutBlanks(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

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

bool LinesMakeCollection(std::string_view bytes, bool wholeFile) {
  size_t separators = 0, lines = 0;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos && !wholeFile) break;
    const std::string_view line = WithoutBlanks(bytes.substr(0, end));
    if (!line.empty()) ++lines;
    if (line == "%") ++separators;
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return separators >= 2 && separators * kOneSeparatorIn >= lines;
}

bool IsFortuneIndex(std::string_view bytes) {
  if (bytes.size() < kIndexHeaderBytes) return false;
  const bool knownVersion =
      bytes.substr(0, 3) == std::string_view("\0\0\0", 3) && (bytes[3] == 1 || bytes[3] == 2);
  return knownVersion && bytes[kIndexDelimiterAt] == '%';
}

bool ReadHead(OsFile* file, std::optional<uint64_t> size, FileHead& head, uint32_t& error) {
  // One read sized to the file where its size is known, and a byte more to
  // see that it ends there: a buffer touched in full costs a small file's
  // run more than the file does, and each read more costs a large file's.
  // Otherwise the reads grow.
  const uint64_t most = size ? std::min<uint64_t>(*size + 1, kRecognitionBytes) : kRecognitionBytes;
  head.bytes.clear();
  if (!ReadOn(file, head.bytes, most, error, size ? uint32_t(most) : kFirstRead)) return false;
  head.whole = head.bytes.size() < most;
  return true;
}

bool IndexLiesBeside(const std::u16string& name) {
  return Platform().existsAsSpelled(IndexName(name).c_str());
}

bool IsCollection(const std::u16string& name, const FileHead& head, std::optional<bool> indexLies) {
  if (LinesMakeCollection(head.bytes, head.whole)) return true;
  return (indexLies ? *indexLies : IndexLiesBeside(name)) && IndexIsFortunes(name);
}

bool LiesAsCollection(const std::u16string& name) {
  uint32_t error = 0;
  const UniqueFile file(Platform().openRead(name.c_str(), &error));
  if (!file || !Platform().isDiskFile(file.get())) return false;
  FileIdentity identity;
  std::optional<uint64_t> size;
  if (Platform().identifyFile(file.get(), &identity)) size = identity.size;
  FileHead head;
  return ReadHead(file.get(), size, head, error) && IsCollection(name, head, std::nullopt);
}

}  // namespace velmora::vatix
