/*
 * Chooses one line among eligible numbers while avoiding the latest picks kept in a named history,
 * and writes the pick later. Choose loads the history through key_ and keeps the key, the name,
 * the chosen line and the remembered count. Record uses that state to write the pick and close the
 * key, so it belongs after a successful Choose.
 */
#include "host/cli/host_pick.h"

#include <algorithm>

#include "engine/random_choice.h"

namespace velmora::vatix {

namespace {

// As many lines as the plugin always leaves eligible.
constexpr uint32_t kAlwaysEligible = 4;

}  // namespace

bool HostPick::Choose(const std::u16string& historyName, const std::vector<uint32_t>& eligible,
                      int32_t remembered, bool biased, uint32_t& chosen, std::u16string& error) {
  if (eligible.empty() || eligible.size() > uint32_t(INT32_MAX)) {
    error = u"no saying to choose from";
    return false;
  }
  SeedRandom();
  // A remembered count below 0 or above kHistoryLength falls back to kDefaultRemembered.
  remembered_ = remembered < 0 || remembered > int32_t(kHistoryLength) ? int32_t(kDefaultRemembered)
                                                                       : remembered;
  historyName_ = historyName;
  key_ = OpenHistoryKey();
  LoadHistory(key_.get(), historyName_.c_str(), history_);
  const uint32_t count = uint32_t(eligible.size());
  // At least four eligible lines stay choosable. With 6 eligible and 10 remembered, only the 2
  // latest history entries are considered. With fewer than four eligible, none are.
  const uint32_t exclusions =
      count < kAlwaysEligible ? 0 : std::min(uint32_t(remembered_), count - kAlwaysEligible);
  // The latest picks, as the plugin takes them: those that are eligible, each
  // once, leave the rest eligible.
  std::vector<uint32_t> excluded;
  for (uint32_t i = 0; i < exclusions; ++i) {
    const uint32_t line = history_[i];
    // binary_search needs eligible in ascending order. A history line that is not eligible, or is
    // already excluded, excludes nothing more.
    if (std::binary_search(eligible.begin(), eligible.end(), line) &&
        std::find(excluded.begin(), excluded.end(), line) == excluded.end()) {
      excluded.push_back(line);
    }
  }
  int32_t rank = RandomBelow(int32_t(count - excluded.size()), biased);
  // The rank counts only lines not excluded, so rank 0 takes the first such line in eligible's
  // order.
  for (const uint32_t line : eligible) {
    if (std::find(excluded.begin(), excluded.end(), line) != excluded.end()) continue;
    if (rank-- == 0) {
      chosen = chosen_ = line;
      return true;
    }
  }
  error = u"no saying to choose from";
  return false;
}

void HostPick::Record() {
  // Does nothing when Choose has set no history name.
  if (historyName_.empty()) return;
  RecordPick(key_.get(), historyName_.c_str(), history_, chosen_, remembered_);
  CloseHistoryKey(std::move(key_));
}

}  // namespace velmora::vatix
