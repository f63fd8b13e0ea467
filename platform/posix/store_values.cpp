/*
 * Keeps values in slots that never move, with an index from name to slot and a Fenwick tree of
 * live slots that At rebuilds only when needed. An addition marks the tree stale, so the next At
 * recounts it; Erase keeps the tree current in place when it is not stale.
 */
#include "platform/posix/store_values.h"

#include <bit>

namespace velmora::vatix::os {

const StoreValue* StoreValues::Find(std::u16string_view name) const {
  const auto found = slotOf_.find(std::u16string(name));
  return found == slotOf_.end() ? nullptr : &slots_[found->second];
}

bool StoreValues::Put(StoreValue value) {
  // try_emplace claims the next slot number only for a new name; for a name already held it leaves
  // the map as it is and gives back that name's slot.
  const auto [found, added] = slotOf_.try_emplace(value.name, slots_.size());
  if (added) {
    slots_.push_back(std::move(value));
    alive_.push_back(true);
    ++live_;
    countsStale_ = true;
    return true;
  }
  StoreValue& old = slots_[found->second];
  if (old.type == value.type && old.data == value.data) return false;
  old = std::move(value);
  return true;
}

bool StoreValues::Erase(std::u16string_view name) {
  const auto found = slotOf_.find(std::u16string(name));
  if (found == slotOf_.end()) return false;
  const size_t slot = found->second;
  slotOf_.erase(found);
  slots_[slot] = {};
  alive_[slot] = false;
  --live_;
  if (!countsStale_) {
    // Walks up from the slot's 1-based node through every node that covers it; slot 2 touches
    // nodes 3, 4, 8 and so on.
    for (size_t i = slot + 1; i < aliveCounts_.size(); i += i & (~i + 1)) --aliveCounts_[i];
  }
  return true;
}

void StoreValues::CountAlive() const {
  aliveCounts_.assign(slots_.size() + 1, 0);
  for (size_t i = 1; i < aliveCounts_.size(); ++i) {
    aliveCounts_[i] += alive_[i - 1];
    // Each node adds its total into the next node that covers it, which builds the whole tree in
    // one pass; node 6 feeds node 8.
    const size_t parent = i + (i & (~i + 1));
    if (parent < aliveCounts_.size()) aliveCounts_[parent] += aliveCounts_[i];
  }
  countsStale_ = false;
}

const StoreValue& StoreValues::At(size_t position) const {
  if (countsStale_) CountAlive();
  // Descends the tree to the last slot with at most position live slots
  // before it; the slot after that is the one.
  size_t slot = 0;
  size_t before = position + 1;
  for (size_t step = std::bit_floor(aliveCounts_.size()); step > 0; step >>= 1) {
    if (slot + step < aliveCounts_.size() && aliveCounts_[slot + step] < before) {
      slot += step;
      before -= aliveCounts_[slot];
    }
  }
  return slots_[slot];
}

}  // namespace velmora::vatix::os
