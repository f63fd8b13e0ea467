// What a pick needs to know of a file it may choose: whether it is a
// fortune collection, how many sayings it holds, and what to open. A
// collection is read through a converted copy in the per-user cache, made
// again whenever the collection changes; a sayings file is read as it is.
// Both keep their count in the cache, so that weighing a folder's files by
// their sayings costs no scan while they stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/cli/choice_options.h"

namespace velmora::vatix {

// The most bytes of a collection's converted copy: the sayings past it are
// left out, as the lines past kMaxIndexedLines are.
inline constexpr uint64_t kMostCopyBytes = 64 << 20;
// The most files whose entries the cache keeps, and the most bytes of them,
// as a sweep leaves it (the least used go first).
inline constexpr uint64_t kMostCachedFiles = 1000;
inline constexpr uint64_t kMostCacheBytes = 4 * kMostCopyBytes;

struct SayingsFile {
  std::u16string name;    // as given
  std::u16string opened;  // what the plugin opens: the name, or the copy
  // What the host reads it by: its true name, or the copy; empty when it
  // has none (it cannot be read).
  std::u16string readable;
  // A collection's own true name, under which its history is kept.
  std::u16string historyName;
  bool collection = false;
  uint32_t sayings = 0;  // the lines a pick chooses among
};

// The file's true name, as the user spelled it where that decides; empty
// when it has none.
std::u16string TrueNameOf(const std::u16string& name);

// Surveys the file named, whose true name is made here unless given, and
// beside which fortune's index is looked for unless indexed tells (as a
// listing of its folder did). False, with the host's message in error, when
// a collection's copy cannot be made or kept; a file that cannot be read at
// all is a sayings file of no sayings; without convert, so is a collection,
// which the plugin reports when it is chosen.
bool SurveySayingsFile(const std::u16string& name, std::u16string trueName,
                       CollectionConverter convert, SayingsFile& file, std::u16string& error,
                       std::optional<bool> indexed = std::nullopt);

}  // namespace velmora::vatix
