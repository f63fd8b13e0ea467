/*
 * Lists a folder once through the platform and turns it into the sayings files a pick may use.
 * Keep, the listing's callback, records every entry's name but keeps only regular, unhidden
 * entries whose names pass IsSayingsFileName. CollectionFiles then sorts what was kept by name and
 * drops later names of a file already seen. It gives each file two paths, one under the folder as
 * given and one under its true name, and marks those that have a ".dat" entry beside them.
 */
#include "host/cli/collection_files.h"

#include <algorithm>
#include <set>
#include <utility>

#include "abi/limits.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// What Keep holds of a kept entry: volume and fileId together tell one file from another, so a
// file linked under several names is counted once.
struct Found {
  std::u16string name;
  uint64_t size, volume, fileId;
};

struct Listing {
  std::vector<Found> kept;
  // Filled before Keep filters anything, so ".dat" indexes and hidden entries are here too, for
  // the indexed test after the loop.
  std::set<std::u16string> names;  // of every entry
};

// The callback of listFolder, whose context is the Listing that CollectionFiles passes.
void Keep(const FolderEntry& entry, void* context) {
  Listing& listing = *static_cast<Listing*>(context);
  listing.names.insert(entry.name);
  if (!entry.isRegularFile || entry.isHidden || !IsSayingsFileName(entry.name)) return;
  listing.kept.push_back({entry.name, entry.size, entry.volume, entry.fileId});
}

// Joined with the separator the folder's name already uses.
std::u16string Joined(const std::u16string& folder, const std::u16string& name) {
  // Examples: "a/b" with "x" gives "a/b/x"; "C:\d" gives "C:\d\x"; "a/" gives "a/x" with no
  // separator added; an empty folder gives the name alone.
  if (folder.empty()) return name;
  const char16_t last = folder.back();
  if (last == u'/' || last == u'\\') return folder + name;
  const char16_t separator = folder.find(u'\\') != std::u16string::npos ? u'\\' : u'/';
  return folder + separator + name;
}

}  // namespace

bool IsFolder(const std::u16string& name) {
  FileAttributes attributes;
  return Platform().readAttributes(name.c_str(), &attributes) && attributes.isDirectory;
}

bool IsSayingsFileName(std::u16string_view name) {
  constexpr std::u16string_view kIndex = u".dat";
  // ".dat" alone is refused here as hidden; "x.DAT" is refused below, since case is ignored; a
  // name of four characters or fewer, such as "dat", always passes.
  if (name.empty() || name.front() == u'.') return false;
  return name.size() <= kIndex.size() ||
         !EqualIgnoringCase(name.substr(name.size() - kIndex.size()), kIndex);
}

bool CollectionFiles(const std::u16string& folder, std::vector<CollectionFile>* files,
                     uint32_t* error) {
  Listing listing;
  if (!Platform().listFolder(folder.c_str(), Keep, &listing, error)) return false;
  std::vector<Found>& found = listing.kept;
  // Sorting before the duplicate test means that a file reached by several names keeps the lowest
  // of them in code-unit order.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  // The folder as given, should it have no true name (it went in between).
  std::u16string trueFolder(kTrueNameLength, u'\0');
  // The true name is written into a buffer of kTrueNameLength characters, then cut at its first
  // NUL.
  if (Platform().trueName(folder.c_str(), false, trueFolder.data(), kTrueNameLength)) {
    trueFolder.resize(trueFolder.find(u'\0'));
  } else {
    trueFolder = folder;
  }
  std::set<std::pair<uint64_t, uint64_t>> counted;
  files->clear();
  for (const Found& entry : found) {
    // insert fails for a (volume, fileId) pair that is already there, which marks a later name of
    // a file already listed.
    if (!counted.insert({entry.volume, entry.fileId}).second) continue;
    files->push_back({entry.name, Joined(folder, entry.name), entry.size,
                      Joined(trueFolder, entry.name),
                      listing.names.contains(entry.name + u".dat")});
  }
  return true;
}

}  // namespace velmora::vatix
