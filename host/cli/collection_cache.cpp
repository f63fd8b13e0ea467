#include "host/cli/collection_cache.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "abi/limits.h"
#include "engine/line_offsets.h"
#include "host/base/read_on.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_recognition.h"
#include "host/cli/saying_lines.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

constexpr std::string_view kEntryHead = "vatix-cache 2\n";
// More than any entry this file writes: a full name and a few numbers.
constexpr uint32_t kMostEntryBytes = 4 * kTrueNameLength + 256;
constexpr std::u16string_view kKeySuffix = u".key", kCopySuffix = u".txt";
// An entry written this recently may be another run's, made as it is swept.
constexpr uint64_t kSweepGraceSeconds = 3600;
// The most of a collection that is read: twice what its copy may hold.
constexpr uint64_t kMostCollectionBytes = 2 * kMostCopyBytes;

// What the cache records of a file: the file's state when it was read, what
// it was found to be, and for a collection the state of its copy.
struct Entry {
  FileIdentity file;
  bool collection = false;
  uint32_t sayings = 0;
  bool indexed = false;  // fortune's index lay beside it
  FileIdentity copy;
  std::string trueName;
};

// The entries' names for a file: its true name hashed (FNV-1a), so that each
// file keeps the same two entries however often they are made again.
std::u16string EntryName(const std::string& trueName, std::u16string_view suffix) {
  uint64_t hash = 14695981039346656037u;
  for (const char byte : trueName) hash = (hash ^ uint8_t(byte)) * 1099511628211u;
  char digits[17] = {};
  std::to_chars(digits, digits + 16, hash, 16);
  std::u16string name(digits, digits + std::char_traits<char>::length(digits));
  return name + std::u16string(suffix);
}

std::string Format(const Entry& entry) {
  std::string text(kEntryHead);
  for (const uint64_t number :
       {uint64_t(entry.collection), uint64_t(entry.sayings), uint64_t(entry.indexed),
        entry.file.volume, entry.file.fileId, entry.file.size, entry.file.modified,
        entry.copy.volume, entry.copy.fileId, entry.copy.size, entry.copy.modified}) {
    text += std::to_string(number) + ' ';
  }
  return text + "\n" + entry.trueName + "\n";
}

bool Parse(std::string_view text, Entry& entry) {
  if (!text.starts_with(kEntryHead)) return false;
  text.remove_prefix(kEntryHead.size());
  uint64_t numbers[11];
  for (uint64_t& number : numbers) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
    text.remove_prefix(size_t(end - text.data()) + 1);
  }
  if (!text.starts_with('\n') || !text.ends_with('\n') || numbers[1] > kMaxIndexedLines) {
    return false;
  }
  entry = {.file = {numbers[3], numbers[4], numbers[5], numbers[6]},
           .collection = numbers[0] == 1,
           .sayings = uint32_t(numbers[1]),
           .indexed = numbers[2] == 1,
           .copy = {numbers[7], numbers[8], numbers[9], numbers[10]},
           .trueName = std::string(text.substr(1, text.size() - 2))};
  return true;
}

bool ReadEntry(const std::u16string& name, Entry& entry) {
  uint32_t error = 0;
  const UniqueFile file(Platform().cacheOpen(name.c_str(), &error));
  if (!file) return false;
  // An entry is made whole and renamed into place, and never grows: a read
  // short of the block has reached its end. Most take one such read, where
  // a folder's survey reads one for each of its files.
  char block[1024];
  uint32_t got = 0;
  if (!Platform().readBlock(file.get(), block, sizeof block, &got, &error)) return false;
  std::string text(block, got);
  return (got < sizeof block || ReadOn(file.get(), text, kMostEntryBytes, error)) &&
         Parse(text, entry);
}

// The entries this run has read or made, by their names' common part: a
// sweep leaves them, since the plugin has yet to open them.
std::vector<std::u16string>& UsedThisRun() {
  static std::vector<std::u16string> used;
  return used;
}

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// The common part of an entry's name ("0123abcd" of "0123abcd.key"), or
// empty for a name that is no entry of this file's.
std::u16string_view EntryStem(std::u16string_view name) {
  if (!name.ends_with(kKeySuffix) && !name.ends_with(kCopySuffix)) return {};
  const std::u16string_view stem = name.substr(0, name.size() - kKeySuffix.size());
  const bool hex =
      !stem.empty() && stem.size() <= 16 && std::all_of(stem.begin(), stem.end(), IsHexDigit);
  return hex ? stem : std::u16string_view();
}

// Whether a name is what a run that ended before renaming leaves of an
// entry: "." before it, "." and a process number after.
bool IsLeftover(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return name.starts_with(u'.') && dot != name.npos && dot + 1 < name.size() &&
         std::all_of(name.begin() + dot + 1, name.end(),
                     [](char16_t c) { return c >= u'0' && c <= u'9'; }) &&
         !EntryStem(name.substr(1, dot - 1)).empty();
}

// A file's entries as the cache's folder lists them.
struct CachedFile {
  std::vector<std::u16string> names;
  bool hasKey = false, hasCopy = false;
  uint64_t bytes = 0;
  uint64_t unusedFor = UINT64_MAX, unchangedFor = UINT64_MAX;
};

// Whether the key entry still tells the truth about a file that is there.
bool StillTrue(std::u16string_view stem, const CachedFile& cached) {
  Entry entry;
  FileIdentity now;
  uint32_t code = 0;
  return cached.hasKey && ReadEntry(std::u16string(stem) + std::u16string(kKeySuffix), entry) &&
         (!entry.collection || cached.hasCopy) &&
         Platform().identifyName(FromSystemBytes(entry.trueName).c_str(), &now, &code) &&
         now == entry.file;
}

void Remove(const CachedFile& cached) {
  uint32_t code = 0;
  for (const std::u16string& name : cached.names) Platform().cacheRemove(name.c_str(), &code);
}

// Keeps the cache within bounds, once a run, after it wrote: the entries
// of files gone or changed go, and then the least used, until at most
// kMostCachedFiles files and kMostCacheBytes are left. Entries made within
// the grace, or used by this run, stay; so does all that is not ours.
void SweepOnce() {
  static bool swept = false;
  if (swept) return;
  swept = true;
  struct Listing {
    std::map<std::u16string, CachedFile> files;
    std::vector<std::u16string> leftovers;
  } listing;
  uint32_t code = 0;
  const auto visit = [](const CacheEntry& found, void* context) {
    Listing& listing = *static_cast<Listing*>(context);
    const std::u16string_view name = found.name;
    if (IsLeftover(name) && found.unchangedFor >= kSweepGraceSeconds) {
      listing.leftovers.emplace_back(name);
    }
    const std::u16string_view stem = EntryStem(name);
    if (stem.empty()) return;
    CachedFile& cached = listing.files[std::u16string(stem)];
    cached.names.emplace_back(name);
    (name.ends_with(kKeySuffix) ? cached.hasKey : cached.hasCopy) = true;
    cached.bytes += found.size;
    cached.unusedFor = std::min(cached.unusedFor, found.unusedFor);
    cached.unchangedFor = std::min(cached.unchangedFor, found.unchangedFor);
  };
  if (!Platform().cacheList(visit, &listing, &code)) return;
  for (const std::u16string& name : listing.leftovers) Platform().cacheRemove(name.c_str(), &code);
  const std::vector<std::u16string>& used = UsedThisRun();
  uint64_t files = 0, bytes = 0;
  std::vector<const CachedFile*> removable;
  for (const auto& [stem, cached] : listing.files) {
    const bool kept = cached.unchangedFor < kSweepGraceSeconds ||
                      std::find(used.begin(), used.end(), stem) != used.end();
    if (!kept && !StillTrue(stem, cached)) {
      Remove(cached);
      continue;
    }
    ++files;
    bytes += cached.bytes;
    if (!kept) removable.push_back(&cached);
  }
  std::sort(removable.begin(), removable.end(),
            [](const CachedFile* a, const CachedFile* b) { return a->unusedFor > b->unusedFor; });
  for (const CachedFile* cached : removable) {
    if (files <= kMostCachedFiles && bytes <= kMostCacheBytes) break;
    Remove(*cached);
    --files;
    bytes -= cached->bytes;
  }
}

bool CopyIdentity(const std::u16string& name, FileIdentity& identity, uint32_t& error) {
  const UniqueFile copy(Platform().cacheOpen(name.c_str(), &error));
  return copy && Platform().identifyFile(copy.get(), &identity);
}

// The copy's full name, when it is the one the entry records. Asked of
// each collection of a folder a pick weighs: the copy is not opened.
bool CopyName(const std::u16string& name, const Entry& entry, std::u16string& path) {
  uint32_t error = 0;
  FileIdentity identity;
  if (!Platform().cacheIdentify(name.c_str(), &identity, &error) || !(identity == entry.copy)) {
    return false;
  }
  // Neither cleared nor on the stack: a folder's every collection comes
  // here, and only the pages the name takes are touched.
  const std::unique_ptr<char16_t[]> full(new char16_t[kTrueNameLength]);
  if (!Platform().cachePath(name.c_str(), full.get(), kTrueNameLength, &error)) return false;
  path = full.get();
  return true;
}

// Reads the file afresh and records what it is; for a collection, makes its
// copy. False, with the message in error, only for a collection.
bool Rebuild(CollectionConverter convert, const std::u16string& trueName,
             const std::u16string& keyName, const std::u16string& copyName, Entry& entry,
             SayingsFile& file, std::u16string& error) {
  uint32_t code = 0;
  const UniqueFile opened(Platform().openRead(trueName.c_str(), &code));
  // The state before reading: a change while it is read is seen next time.
  if (!opened || !Platform().isDiskFile(opened.get()) ||
      !Platform().identifyFile(opened.get(), &entry.file)) {
    // Nothing the host may read (a device would never end): the plugin
    // reports what is wrong with it.
    file.readable.clear();
    return true;
  }
  FileHead head;
  if (!ReadHead(opened.get(), entry.file.size, head, code)) return true;
  // The survey has looked for the index: it is not looked for again.
  entry.collection =
      convert && IsCollection(trueName, LinesMakeCollection(head.bytes, head.whole), entry.indexed);
  if (entry.collection) {
    if (!ReadOn(opened.get(), head.bytes, kMostCollectionBytes, code)) {
      error = u"cannot read the collection \"" + file.name + u"\": " + SystemReason(code);
      return false;
    }
    const std::string copy = convert(head.bytes, entry.sayings);
    if (!Platform().cacheWrite(copyName.c_str(), copy.data(), copy.size(), &code) ||
        !CopyIdentity(copyName, entry.copy, code)) {
      error = u"cannot keep the sayings of the collection \"" + file.name + u"\" in the cache: " +
              SystemReason(code);
      return false;
    }
  } else if (!CountSayings(trueName, entry.sayings)) {
    entry.sayings = 0;
  }
  const std::string text = Format(entry);
  // A sayings file is read as it is: a cache that cannot be written costs
  // its count a scan next time, nothing more.
  Platform().cacheWrite(keyName.c_str(), text.data(), text.size(), &code);
  if (entry.collection && !CopyName(copyName, entry, file.opened)) {
    error =
        u"the cached sayings of the collection \"" + file.name + u"\" changed as they were read";
    return false;
  }
  return true;
}

}  // namespace

std::u16string TrueNameOf(const std::u16string& name) {
  // Not on the stack, nor cleared: only the pages the name takes are touched.
  const std::unique_ptr<char16_t[]> full(new char16_t[kTrueNameLength]);
  return Platform().trueName(name.c_str(), true, full.get(), kTrueNameLength) ? full.get() : u"";
}

bool SurveySayingsFile(const std::u16string& name, std::u16string trueName,
                       CollectionConverter convert, SayingsFile& file, std::u16string& error,
                       std::optional<bool> indexed) {
  file = SayingsFile();
  file.name = file.opened = name;
  if (trueName.empty()) trueName = TrueNameOf(name);
  if (trueName.empty()) return true;
  file.readable = trueName;
  FileIdentity now;
  uint32_t code = 0;
  if (!Platform().identifyName(trueName.c_str(), &now, &code)) {
    // No state to key a cache by (the Windows build keeps none): a
    // sayings file, counted each time it can be opened.
    file.readable.clear();
    if (UniqueFile(Platform().openRead(trueName.c_str(), &code)) &&
        CountSayings(trueName, file.sayings)) {
      file.readable = trueName;
    }
    return true;
  }
  // The name's own bytes: names that are no UTF-8 keep entries of their own.
  const std::string key = ToSystemBytes(trueName);
  const std::u16string keyName = EntryName(key, kKeySuffix), copyName = EntryName(key, kCopySuffix);
  UsedThisRun().push_back(EntryName(key, u""));
  // An index made or removed beside the file changes what the file is.
  if (!indexed) indexed = IndexLiesBeside(trueName);
  Entry entry;
  const bool known = ReadEntry(keyName, entry) && entry.trueName == key && entry.file == now &&
                     entry.indexed == *indexed &&
                     (!entry.collection || CopyName(copyName, entry, file.opened));
  if (!known) {
    entry = Entry();
    entry.trueName = key;
    entry.indexed = *indexed;
    if (!Rebuild(convert, trueName, keyName, copyName, entry, file, error)) return false;
    SweepOnce();
  }
  file.collection = entry.collection;
  file.sayings = entry.sayings;
  if (file.collection) {
    file.historyName = trueName;
    file.readable = file.opened;
  }
  return true;
}

}  // namespace velmora::vatix
