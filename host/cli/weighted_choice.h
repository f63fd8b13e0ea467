// Several names as fortune takes them: files, folders and @lists, each
// perhaps after a share ("30%"); the names without one share the rest by
// their number of sayings, a folder's files by theirs, a list's files
// equally. -e gives every file the same weight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/base/exit_status.h"
#include "host/base/output.h"
#include "host/cli/choice_options.h"
#include "host/cli/collection_cache.h"

namespace velmora::vatix {

struct ChoiceMember {
  std::u16string shown;  // as listed: the name, a folder's entry, a list's line
  SayingsFile file;
  std::vector<uint32_t> eligible;  // with a length filter: the lines that pass
  uint64_t weight = 0;
  double odds = 0;  // of the whole choice
};

struct ChoiceName {
  std::u16string shown;
  enum Kind { kFile, kFolder, kList } kind = kFile;
  std::optional<double> percent;
  std::vector<ChoiceMember> members;
  // Among the names, a list weighs as its files' sayings, though its own
  // files are chosen among equally (their weights are 1).
  uint64_t listSayings = 0;
  double odds = 0;
};

// Whether a word is a share: digits, perhaps a fraction, then "%".
bool IsPercentage(std::u16string_view word);

// Whether the words are one sayings file and the options weigh nothing: the
// plugin reads it as it is, and no name need be surveyed.
bool NamesOneSayingsFile(const std::vector<std::u16string>& words, const ChoiceOptions& options);

class WeightedChoice {
 public:
  // Reads the names, their files and their sayings. Gives kSuccess, or the
  // exit status with the message in error.
  ExitStatus Build(const std::vector<std::u16string>& words, const ChoiceOptions& options,
                   std::u16string& error);

  const std::vector<ChoiceName>& names() const { return names_; }

  // The lines --files writes: each name and its odds, a folder's or a
  // list's files indented below it.
  std::u16string Listing() const;

  // A file drawn by the odds among those that can be opened; null, with the
  // message in error, when none can.
  const ChoiceMember* Choose(std::u16string& error);

 private:
  void Share();

  std::vector<ChoiceName> names_;
  ChoiceOptions options_;
};

}  // namespace velmora::vatix
