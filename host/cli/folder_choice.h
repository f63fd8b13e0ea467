// A folder as a collection: one of its sayings files, chosen as fortune
// chooses among its files, by size, so that each saying is about equally
// likely whichever file holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/cli/collection_files.h"

namespace velmora::vatix {

// The exit status when a folder gives no file to pick from.
inline constexpr int kNoFileInFolder = 2;

// The file at a point of [0, total size): each file owns as many points as
// it has bytes, in the order given. With a total of 0 every file owns one.
size_t FileAtPoint(const std::vector<CollectionFile>& files, uint64_t point);

// The number of points FileAtPoint divides among the files.
uint64_t TotalPoints(const std::vector<CollectionFile>& files);

// A sayings file of the folder, drawn from the system's random source among
// those that can be opened. False, with the host's message in error, when
// the folder cannot be read, holds no sayings file, none that can be
// opened, or no random number can be had.
bool ChooseFromFolder(const std::u16string& folder, std::u16string& file, std::u16string& error);

}  // namespace velmora::vatix
