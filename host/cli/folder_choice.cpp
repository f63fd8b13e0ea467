#include "host/cli/folder_choice.h"

#include <algorithm>

#include "host/base/system_reason.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// A number spread evenly over [0, bound): draws that would favour the low
// numbers are drawn again.
bool RandomBelow(uint64_t bound, uint64_t& value) {
  const uint64_t unbiased = UINT64_MAX - UINT64_MAX % bound;
  do {
    value = 0;
    if (!Platform().randomBytes(&value, sizeof value)) return false;
  } while (value >= unbiased);
  value %= bound;
  return true;
}

bool Opens(const CollectionFile& file, uint32_t& error) {
  return UniqueFile(Platform().openRead(file.trueName.c_str(), &error)) != nullptr;
}

}  // namespace

uint64_t TotalPoints(const std::vector<CollectionFile>& files) {
  uint64_t bytes = 0;
  for (const CollectionFile& file : files) bytes += file.size;
  return bytes == 0 ? files.size() : bytes;
}

size_t FileAtPoint(const std::vector<CollectionFile>& files, uint64_t point) {
  const bool allEmpty = std::all_of(files.begin(), files.end(),
                                    [](const CollectionFile& file) { return file.size == 0; });
  for (size_t i = 0; i + 1 < files.size(); ++i) {
    const uint64_t owned = allEmpty ? 1 : files[i].size;
    if (point < owned) return i;
    point -= owned;
  }
  return files.size() - 1;
}

bool ChooseFromFolder(const std::u16string& folder, std::u16string& file, std::u16string& error) {
  std::vector<CollectionFile> files;
  uint32_t code = 0;
  if (!CollectionFiles(folder, &files, &code)) {
    error = u"cannot read the folder \"" + folder + u"\": " + SystemReason(code);
    return false;
  }
  if (files.empty()) {
    error = u"no sayings file in the folder \"" + folder +
            u"\" (hidden files and .dat index files do not count)";
    return false;
  }
  // A file that cannot be opened takes no part in the choice. The others
  // are tried only when the chosen one cannot be opened: a folder whose
  // files all open costs one open.
  for (;;) {
    uint64_t point = 0;
    if (!RandomBelow(TotalPoints(files), point)) {
      error = u"cannot choose a file of the folder \"" + folder + u"\": no random numbers";
      return false;
    }
    const size_t chosen = FileAtPoint(files, point);
    uint32_t code = 0;
    if (Opens(files[chosen], code)) {
      file = files[chosen].path;
      return true;
    }
    files.erase(files.begin() + ptrdiff_t(chosen));
    std::erase_if(files, [&](const CollectionFile& other) { return !Opens(other, code); });
    if (files.empty()) {
      error =
          u"cannot read any sayings file of the folder \"" + folder + u"\": " + SystemReason(code);
      return false;
    }
  }
}

}  // namespace velmora::vatix
