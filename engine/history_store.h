// The per-file history of recent picks and the list of recent files, kept in
// the per-user store.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace velmora::vatix {

// The most recent picks of a file that its history holds, and so the most a
// pick can be asked to avoid.
inline constexpr uint32_t kHistoryLength = 256;
// How many recent picks a pick avoids when its caller names no count.
inline constexpr uint32_t kDefaultRemembered = 10;
inline constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
inline constexpr uint32_t kMaxRecentFiles = 16;

// A file's recent line numbers, newest first; kEmptySlot marks unused slots.
using HistoryList = uint32_t[kHistoryLength];

// The key that holds the histories, created if missing; empty on failure.
UniqueStore OpenHistoryKey();
// The same key for a pick that records nothing: it refuses changes, and
// never waits for another process that is changing it.
UniqueStore OpenHistoryKeyToRead();

// Closes the key, writing back what changed where the store keeps changes
// until then: kStoreOk, or the store's failure.
int CloseHistoryKey(UniqueStore key);

// Fills list from the file's history value; all empty without one.
void LoadHistory(OsStore* key, const char16_t* trueName, uint32_t* list);

// Puts line at the front of list and stores its first n entries (deletes the
// value for n = 0), then updates the list of recent files, unless the
// entries could not be stored.
void RecordPick(OsStore* key, const char16_t* trueName, uint32_t* list, uint32_t line, int n);

// Moves the file to the head of "Files MRU" (or drops it when forget is set)
// and deletes every value the new list does not name. -1 for a null name.
int UpdateFilesMRU(const char16_t* trueName, int forget, OsStore* key);

}  // namespace velmora::vatix
