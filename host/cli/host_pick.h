// A pick the host makes itself, where the plugin's own cannot serve: from a
// collection, whose history is the collection's and not its copy's, or
// among the sayings of a length. The plugin then shows the chosen line by
// its number, which records nothing; the host records it once shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/history_store.h"
#include "platform/handles.h"

namespace velmora::vatix {

class HostPick {
 public:
  // Chooses among the eligible line numbers as the plugin chooses among all
  // a file's lines: avoiding the remembered latest picks of historyName's
  // history among them, but always leaving four. False, with the message in
  // error, when no random number can be had.
  bool Choose(const std::u16string& historyName, const std::vector<uint32_t>& eligible,
              int32_t remembered, bool biased, uint32_t& chosen, std::u16string& error);

  // Records the chosen line, once the plugin has shown it.
  void Record();

  // The file whose history the pick keeps (empty before Choose) and the
  // line chosen, as --line takes it.
  const std::u16string& historyName() const { return historyName_; }
  uint32_t chosen() const { return chosen_; }

 private:
  UniqueStore key_;
  HistoryList history_ = {};
  std::u16string historyName_;
  uint32_t chosen_ = 0;
  int32_t remembered_ = 0;
};

}  // namespace velmora::vatix
