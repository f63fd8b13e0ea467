#include "host/tools/history_listing.h"

#include <utility>
#include <vector>

#include "abi/limits.h"
#include "engine/history_store.h"
#include "host/base/decimal.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The opened store, or null after saying why there is none.
UniqueStore Reported(UniqueStore key, const HostReport& report) {
  if (!key) report(u"cannot open the history store");
  return key;
}

// The name under which the store keeps the file's history.
std::u16string TrueName(const std::u16string& file) {
  std::vector<char16_t> name(kTrueNameLength, 0);
  return Platform().trueName(file.c_str(), true, name.data(), kTrueNameLength) ? name.data() : file;
}

// The names of the values of one type, in the store's order.
std::vector<std::u16string> ValueNames(OsStore* key, uint32_t wanted) {
  std::vector<std::u16string> names;
  std::vector<char16_t> name(kTrueNameLength, 0);
  uint32_t type = kStoreNone;
  for (uint32_t index = 0;; ++index) {
    const int status = Platform().storeEnum(key, index, name.data(), kTrueNameLength, &type);
    // A name cut short at a NUL is no value of ours: reading by it would
    // reach another value.
    if (status == kStoreNameHoldsNull) continue;
    if (status != kStoreOk) break;
    if (type == wanted) names.emplace_back(name.data());
  }
  return names;
}

// ": 12 7 3" after the name, or an empty text when the file has no history.
std::u16string HistoryLine(OsStore* key, const std::u16string& name) {
  HistoryList list;
  LoadHistory(key, name.c_str(), list);
  if (list[0] == kEmptySlot) return {};
  std::u16string line = u":";
  for (uint32_t i = 0; i < kHistoryLength && list[i] != kEmptySlot; ++i) {
    line += u' ' + Decimal(list[i]);
  }
  return line + std::u16string(kLineEnd);
}

void WriteHistoryLine(OutputStream& out, const std::u16string& name, std::u16string_view line) {
  if (line.empty()) return;
  out.WriteName(name);
  out.Write(line);
}

// Closes the store, writing back the changes; kUnreadable after saying so
// when they could not all be made or written.
ExitStatus Closed(UniqueStore key, bool madeAll, const HostReport& report) {
  if (CloseHistoryKey(std::move(key)) == kStoreOk && madeAll) return kSuccess;
  report(u"cannot write the history store");
  return kUnreadable;
}

void ReportNoHistory(const std::u16string& name, const HostReport& report) {
  report(u"no history for \"" + name + u"\"");
}

}  // namespace

ExitStatus ListHistory(const std::u16string* file, OutputStream& out, const HostReport& report) {
  // Listing only reads: it neither takes nor waits for the writers' lock.
  // A store that is there but cannot be read whole is no empty history.
  const UniqueStore key = OpenHistoryKeyToRead();
  if (!key) {
    report(u"cannot read the history store");
    return kUnreadable;
  }
  if (!file) {
    for (const std::u16string& name : ValueNames(key.get(), kStoreBinary)) {
      WriteHistoryLine(out, name, HistoryLine(key.get(), name));
    }
    return kSuccess;
  }
  const std::u16string name = TrueName(*file);
  const std::u16string line = HistoryLine(key.get(), name);
  if (line.empty()) {
    ReportNoHistory(name, report);
    return kFailure;
  }
  WriteHistoryLine(out, name, line);
  return kSuccess;
}

ExitStatus ForgetHistory(const std::u16string& file, const HostReport& report) {
  UniqueStore key = Reported(OpenHistoryKey(), report);
  if (!key) return kUnreadable;
  const std::u16string name = TrueName(file);
  const bool remembered = !HistoryLine(key.get(), name).empty();
  // Taking the file off the recent files deletes its history with it. The
  // recent-files update passes over a failed deletion, which the history
  // still there then shows.
  UpdateFilesMRU(name.c_str(), 1, key.get());
  const bool forgotten = HistoryLine(key.get(), name).empty();
  if (Closed(std::move(key), forgotten, report) != kSuccess) return kUnreadable;
  if (!remembered) {
    ReportNoHistory(name, report);
    return kFailure;
  }
  return kSuccess;
}

ExitStatus ForgetAllHistories(const HostReport& report) {
  UniqueStore key = Reported(OpenHistoryKey(), report);
  if (!key) return kUnreadable;
  std::vector<char16_t> name(kTrueNameLength, 0);
  uint32_t type = kStoreNone;
  // Deleting moves the next value to the same index; a value named with a
  // NUL cannot be deleted by its name cut short, so it is passed over.
  uint32_t index = 0;
  for (;;) {
    const int status = Platform().storeEnum(key.get(), index, name.data(), kTrueNameLength, &type);
    if (status == kStoreNameHoldsNull) {
      ++index;
      continue;
    }
    if (status != kStoreOk) break;
    if (Platform().storeDelete(key.get(), name.data()) != kStoreOk) {
      report(u"cannot delete \"" + std::u16string(name.data()) + u"\" from the history store");
      return kUnreadable;
    }
  }
  return Closed(std::move(key), true, report);
}

}  // namespace velmora::vatix
