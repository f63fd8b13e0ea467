// Which entries of a folder are the sayings files of a collection, the one
// rule for every part of the host that takes a folder of sayings files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix {

struct CollectionFile {
  std::u16string name;  // the entry's own
  std::u16string path;  // the folder's name joined with the entry's
  uint64_t size;        // in bytes
  // The name to open it by: the folder's true name joined with the entry's
  // own, which the system takes as it stands, without reading the folder
  // again to match letter case.
  std::u16string trueName;
  // Whether the folder holds an entry of its name and ".dat", fortune's
  // index, as it was listed.
  bool indexed = false;
};

// Whether the name leads to a folder (links followed).
bool IsFolder(const std::u16string& name);

// Whether an entry's name may be a sayings file: hidden files (a leading
// ".") and fortune's ".dat" index files are not.
bool IsSayingsFileName(std::u16string_view name);

// The sayings files of a folder, in the order of their names: regular files
// (links followed) whose names pass IsSayingsFileName and that the system
// does not mark hidden; a file reached by several names counts once, under
// the first of them. False, with the system's error code, when the folder
// cannot be read; an empty list is no failure. The folder is read once, and
// its true name made once, for all its files.
bool CollectionFiles(const std::u16string& folder, std::vector<CollectionFile>* files,
                     uint32_t* error);

}  // namespace velmora::vatix
