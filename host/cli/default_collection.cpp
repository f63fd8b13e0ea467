#include "host/cli/default_collection.h"

#include "host/base/environment_value.h"
#include "host/cli/collection_files.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The installed layout's data folder seen from the program's folder, as the
// build states it.
constexpr char16_t kInstalledCollection[] = u"" VATIX_COLLECTION_FROM_PROGRAM "/";

// The user's data folder, as the XDG base directories name it; empty when
// there is no home to put it in.
std::u16string UserDataFolder() {
  const std::u16string data = EnvironmentValue(u"XDG_DATA_HOME");
  if (data.starts_with(u'/')) return data + u"/";
  const std::u16string home = EnvironmentValue(u"HOME");
  return home.empty() ? home : home + u"/.local/share/";
}

}  // namespace

std::vector<std::u16string> DefaultCollectionFolders() {
  std::vector<std::u16string> folders;
  if (const std::u16string data = UserDataFolder(); !data.empty()) {
    folders.push_back(data + u"vatix/");
  }
  char16_t program[4096] = {};
  if (Platform().programFolder(program, 4096)) {
    folders.push_back(std::u16string(program) + kInstalledCollection);
  }
  return folders;
}

bool FindDefaultCollection(std::u16string& folder, std::u16string& hint) {
  const std::vector<std::u16string> folders = DefaultCollectionFolders();
  for (const std::u16string& candidate : folders) {
    std::vector<CollectionFile> files;
    uint32_t code = 0;
    if (CollectionFiles(candidate, &files, &code) && !files.empty()) {
      folder = candidate;
      return true;
    }
  }
  const std::u16string place =
      folders.empty() ? std::u16string(u"$XDG_DATA_HOME/vatix/") : folders.front();
  hint = u"no file named, and no sayings file in \"" + place +
         u"\": put one there to pick from it by default (or set the variable VATIX)";
  return false;
}

}  // namespace velmora::vatix
