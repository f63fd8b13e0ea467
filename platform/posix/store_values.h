// The values of the store's key in memory: found by their exact name, and
// listed by position in the order they were first set, as the registry
// lists them. Every step costs the same whatever the number of
// values, so that a store that something else filled with values still
// opens and prunes at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::vatix::os {

struct StoreValue {
  std::u16string name;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

class StoreValues {
 public:
  // The number of values.
  size_t size() const { return live_; }

  // The value of this name; null when there is none.
  const StoreValue* Find(std::u16string_view name) const;

  // Replaces the value of the same name where it stands, or adds it last.
  // False when nothing changed (the same type and data were there).
  bool Put(StoreValue value);

  // False when there was no value of this name.
  bool Erase(std::u16string_view name);

  // The value at this position, counted from 0; position < size().
  const StoreValue& At(size_t position) const;

  // Calls visit for every value in order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
      if (alive_[slot]) visit(slots_[slot]);
    }
  }

 private:
  void CountAlive() const;

  // A value once set keeps its slot; a deleted one leaves its slot empty,
  // so that no slot number held in the index moves.
  std::vector<StoreValue> slots_;
  std::vector<bool> alive_;
  std::unordered_map<std::u16string, size_t> slotOf_;
  size_t live_ = 0;
  // A tree of counts of the live slots (a Fenwick tree, from 1), which finds
  // the value at a position in logarithmic time; rebuilt after an addition.
  mutable std::vector<uint32_t> aliveCounts_;
  mutable bool countsStale_ = true;
};

}  // namespace velmora::vatix::os
