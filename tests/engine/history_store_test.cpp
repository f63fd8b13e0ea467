/*
 * Tests the history store through its public calls: each file's picks kept as a binary value of
 * little-endian 32-bit line numbers, newest first, a multi-string list of recent files, and a
 * prune that deletes what the list does not account for. SetUp empties the key, and each helper
 * opens a key of its own, so checks read only what the store holds. Fault platforms make chosen
 * store or allocation calls fail. On Windows, native calls plant value names that hold a null.
 */
#include "engine/history_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "platform/char_class.h"
#include "platform/utf.h"
#include "tests/support/fault_platform.h"
#include "tests/support/recent_files.h"
#include "tests/support/stored_history.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>

#include "platform/os.h"

// The system calls that take a name with its length, as another program or
// a damaged hive may name a value: with a null inside.
extern "C" NTSTATUS NTAPI NtSetValueKey(HANDLE key, UNICODE_STRING* name, ULONG index, ULONG type,
                                        void* data, ULONG size);
extern "C" NTSTATUS NTAPI NtDeleteValueKey(HANDLE key, UNICODE_STRING* name);
#endif

namespace velmora::vatix {
namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::u16string>;
using test::kFilesMru;

const std::u16string kA = u"C:\\Sayings\\A.TXT";
const std::u16string kB = u"C:\\Sayings\\B.TXT";
const std::u16string kC = u"C:\\Sayings\\C.TXT";

// i = 0 gives FILEA and i = 15 gives FILEP; the last letter is the only difference between names.
std::u16string FileName(int i) { return u"C:\\Sayings\\FILE" + std::u16string(1, u'A' + i); }

// Lays out each word in little-endian order, the form a stored history takes: 7 becomes 07 00 00
// 00, and Words({3, 7}) is eight bytes.
Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes bytes;
  for (const uint32_t w : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(w >> shift));
  }
  return bytes;
}

// Encodes each entry as UTF-16LE units with its null, then one more null unit: {"x"} becomes 78 00
// 00 00 00 00.
Bytes MultiString(const Names& entries) {
  Bytes bytes;
  for (const std::u16string& entry : entries) {
    for (const char16_t c : entry + u'\0') {
      bytes.push_back(uint8_t(c));
      bytes.push_back(uint8_t(c >> 8));
    }
  }
  bytes.insert(bytes.end(), 2, 0);
  return bytes;
}

// Each test starts with an empty key: natively in a store of its own, under
// Wine in the prefix's registry.
class HistoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const UniqueStore key = OpenHistoryKey();
    // A fatal failure here stops the test before its body runs on a key that still holds values.
    ASSERT_TRUE(test::EmptyHistoryKey(key.get()));
  }

  static void Set(const std::u16string& name, uint32_t type, const Bytes& data) {
    const UniqueStore key = OpenHistoryKey();
    // Any type and any bytes go in, so tests can plant histories and lists of the wrong type or
    // shape.
    ASSERT_EQ(
        Platform().storeSet(key.get(), name.c_str(), type, data.data(), uint32_t(data.size())),
        kStoreOk);
  }

  // The value's type and bytes; type kStoreNone when it is missing.
  static std::pair<uint32_t, Bytes> Get(const std::u16string& name) {
    const UniqueStore key = OpenHistoryKey();
    uint32_t type = kStoreNone, size = 0;
    // The first query passes no buffer and learns only the size; a failure, as for a missing
    // value, gives kStoreNone and no bytes.
    if (Platform().storeQuery(key.get(), name.c_str(), &type, nullptr, &size) != kStoreOk) {
      return {kStoreNone, {}};
    }
    Bytes data(size);
    EXPECT_EQ(Platform().storeQuery(key.get(), name.c_str(), &type, data.data(), &size), kStoreOk);
    return {type, data};
  }

  static Bytes History(const std::u16string& name) {
    const auto [type, data] = Get(name);
    // A missing history yields no bytes, so Bytes{} stands for no history in the checks.
    EXPECT_TRUE(type == kStoreBinary || type == kStoreNone) << type;
    return data;
  }

  static Names FilesMru() {
    const auto [type, data] = Get(kFilesMru);
    if (type == kStoreNone) return {};
    EXPECT_EQ(type, kStoreMultiString);
    // Parsing the bytes and encoding them again must give back the very bytes stored, so any other
    // layout fails this check.
    const Names entries = test::ListEntries(data);
    EXPECT_EQ(data, MultiString(entries)) << "one terminator per entry and one at the end";
    return entries;
  }

  // Every value in the key, sorted, upper-cased.
  static Names ValueNames() {
    const UniqueStore key = OpenHistoryKey();
    Names names;
    char16_t name[kTrueNameLength];
    uint32_t type = 0;
    // The index asked for is names.size(), so the listing ends at the first status other than
    // kStoreOk, a name holding a null included.
    while (Platform().storeEnum(key.get(), uint32_t(names.size()), name, kTrueNameLength, &type) ==
           kStoreOk) {
      names.push_back(name);
    }
    return Sorted(std::move(names));
  }

  // One recorded pick as the line pick driver makes it.
  static void Pick(const std::u16string& name, uint32_t line, int n) {
    const UniqueStore key = OpenHistoryKey();
    HistoryList list;
    LoadHistory(key.get(), name.c_str(), list);
    RecordPick(key.get(), name.c_str(), list, line, n);
  }

  static std::vector<uint32_t> Loaded(const std::u16string& name) {
    const UniqueStore key = OpenHistoryKey();
    HistoryList list;
    LoadHistory(key.get(), name.c_str(), list);
    // All kHistoryLength slots, the unused ones included, so tests can check that they hold
    // kEmptySlot.
    return std::vector<uint32_t>(list, list + kHistoryLength);
  }

  static Names Sorted(Names names) {
    // Upper-casing before sorting makes the comparison blind to enumeration order and to letter
    // case.
    for (std::u16string& n : names) n = UpperCased(n);
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder folder_;
};

TEST_F(HistoryStoreTest, FirstPickCreatesHistoryAndList) {
  Pick(kA, 7, 10);
  EXPECT_EQ(History(kA), Words({7}));
  EXPECT_EQ(FilesMru(), Names{kA});
  // The list holds kA's 16 units and its null, then the closing null: 2 × 17 + 2 = 36 bytes.
  EXPECT_EQ(Get(kFilesMru).second.size(), 2 * (kA.size() + 1) + 2);
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA}));
}

TEST_F(HistoryStoreTest, HistoryGrowsNewestFirstAndIsReadBack) {
  Pick(kA, 7, 10);
  Pick(kA, 3, 10);
  EXPECT_EQ(History(kA), Words({3, 7}));
  EXPECT_EQ(FilesMru(), Names{kA});
  const std::vector<uint32_t> list = Loaded(kA);
  EXPECT_EQ(list[0], 3u);
  EXPECT_EQ(list[1], 7u);
  EXPECT_TRUE(
      std::all_of(list.begin() + 2, list.end(), [](uint32_t e) { return e == kEmptySlot; }));
}

TEST_F(HistoryStoreTest, LoweringNShortensTheStoredHistory) {
  for (uint32_t line : {1, 2, 3, 4, 5}) Pick(kA, line, 10);
  ASSERT_EQ(History(kA), Words({5, 4, 3, 2, 1}));
  // With n = 2 only the new pick and the newest old entry survive: 9, then 5.
  Pick(kA, 9, 2);
  EXPECT_EQ(History(kA), Words({9, 5}));
}

TEST_F(HistoryStoreTest, FullHistoryLosesItsOldestEntry) {
  Bytes full;
  // 256 words from 256 down to 1, newest first: 1024 bytes, a full history.
  for (uint32_t line = 256; line > 0; --line) {
    const Bytes word = Words({line});
    full.insert(full.end(), word.begin(), word.end());
  }
  Set(kA, kStoreBinary, full);
  Pick(kA, 999, 256);
  const std::vector<uint32_t> list = Loaded(kA);
  EXPECT_EQ(History(kA).size(), 1024u);
  EXPECT_EQ(list[0], 999u);
  EXPECT_EQ(list[1], 256u);
  EXPECT_EQ(list[255], 2u);
}

TEST_F(HistoryStoreTest, ZeroNForgetsTheFile) {
  Pick(kA, 1, 10);
  Pick(kB, 2, 10);
  // n = 0 deletes A's history and its list entry, leaving B alone.
  Pick(kA, 3, 0);
  EXPECT_EQ(Get(kA).first, kStoreNone);
  EXPECT_EQ(FilesMru(), Names{kB});
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kB}));

  Pick(kB, 4, 0);
  EXPECT_EQ(ValueNames(), Names{}) << "forgetting the only file empties the key";
}

TEST_F(HistoryStoreTest, SeventeenthFileDropsTheOldestAndItsHistory) {
  // Sixteen files fill the list, newest first; their sixteen histories and the list make 17
  // values.
  for (int i = 0; i < 16; ++i) Pick(FileName(i), uint32_t(i), 10);
  Names expected;
  for (int i = 15; i >= 0; --i) expected.push_back(FileName(i));
  ASSERT_EQ(FilesMru(), expected);
  ASSERT_EQ(ValueNames().size(), 17u);

  // The seventeenth name goes in front, and FILEA, last on the list, is dropped with its history,
  // so the key still holds 17 values.
  Pick(kB, 99, 10);
  expected.insert(expected.begin(), kB);
  expected.pop_back();
  EXPECT_EQ(FilesMru(), expected);
  EXPECT_EQ(Get(FileName(0)).first, kStoreNone);
  expected.push_back(kFilesMru);
  EXPECT_EQ(ValueNames(), Sorted(expected));
}

TEST_F(HistoryStoreTest, PickingAListedFileMovesItToTheFront) {
  Pick(kA, 1, 10);
  Pick(kB, 2, 10);
  Pick(kC, 3, 10);
  // Picking A again moves it from last to first; C and B keep their order behind it.
  Pick(kA, 4, 10);
  EXPECT_EQ(FilesMru(), (Names{kA, kC, kB}));
}

#ifdef _WIN32
TEST_F(HistoryStoreTest, NamesMatchWithoutRegardToLetterCase) {
  const std::u16string lower = u"c:\\sayings\\a.txt";
  Pick(kA, 1, 10);
  Pick(kB, 2, 10);
  // The lower-case spelling finds kA's entry: the list takes the new spelling, and the history,
  // now 5 then 1, reads the same under either spelling.
  Pick(lower, 5, 10);
  EXPECT_EQ(FilesMru(), (Names{lower, kB})) << "the old spelling goes, the new one leads";
  EXPECT_EQ(History(lower), Words({5, 1}));
  EXPECT_EQ(Loaded(kA)[1], 1u);
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA, kB}));
}

TEST_F(HistoryStoreTest, NamesMatchAsTheRegistryMatchesThemBeyondAscii) {
  // A file renamed from e acute to E acute: one name to the registry.
  const std::u16string before = u"C:\\Sayings\\\u00e9t\u00e9.txt";
  const std::u16string after = u"C:\\Sayings\\\u00c9T\u00c9.TXT";
  Pick(before, 1, 10);
  Pick(after, 2, 10);
  EXPECT_EQ(FilesMru(), Names{after});
  EXPECT_EQ(History(after), Words({2, 1}));
  // Fifteen other files later it is still listed, and keeps its history.
  for (int i = 0; i < 15; ++i) Pick(FileName(i), uint32_t(i), 10);
  ASSERT_EQ(FilesMru().size(), 16u);
  EXPECT_EQ(FilesMru().back(), after);
  EXPECT_EQ(History(after), Words({2, 1}));
  // Sixteen histories and the list make 17 values, so the two spellings share one value.
  EXPECT_EQ(ValueNames().size(), 17u);
}
#else
// Linux tells a.txt from A.TXT: each keeps a history of its own, on the list
// side by side, and forgetting one leaves the other.
TEST_F(HistoryStoreTest, CaseVariantsAreFilesOfTheirOwn) {
  const std::u16string lower = u"/sayings/a.txt", upper = u"/sayings/A.TXT";
  Pick(lower, 1, 10);
  Pick(upper, 2, 10);
  EXPECT_EQ(FilesMru(), (Names{upper, lower}));
  EXPECT_EQ(History(lower), Words({1}));
  EXPECT_EQ(History(upper), Words({2}));
  // Forgetting A.TXT with n = 0 deletes only its own value; a.txt keeps its entry and history.
  Pick(upper, 3, 0);
  EXPECT_EQ(FilesMru(), Names{lower});
  EXPECT_EQ(History(lower), Words({1}));
  EXPECT_EQ(History(upper), Bytes{});
}

// The longest names a value can have, each of three bytes of UTF-8 a unit,
// on a full list with full histories: every file keeps its history.
TEST_F(HistoryStoreTest, AFullStoreOfTheLongestNamesKeepsEveryHistory) {
  Names names;
  for (int i = 0; i < int(kMaxRecentFiles); ++i) {
    // A slash, a distinct letter and kTrueNameLength - 3 units of U+4E00 make kTrueNameLength - 1
    // units, three bytes each in UTF-8.
    names.push_back(u"/" + std::u16string(1, char16_t(u'A' + i)) +
                    std::u16string(kTrueNameLength - 3, u'\u4e00'));
    // Each file starts with a full history, and the pick with n = kHistoryLength keeps it full, so
    // the store ends as large as these names and lengths make it.
    Set(names.back(), kStoreBinary, Bytes(4 * kHistoryLength, 0));
    Pick(names.back(), 1, int(kHistoryLength));
  }
  EXPECT_EQ(FilesMru().size(), names.size());
  for (const std::u16string& name : names) {
    EXPECT_EQ(History(name).size(), 4 * kHistoryLength) << ToUtf8(name.substr(0, 2));
  }
}
#endif

TEST_F(HistoryStoreTest, AValueWhoseNameHoldsANullIsPassedOver) {
  // The enumeration reports such a value (the registry's, below); the
  // prune goes on past it, and so still deletes what the list does not name.
  Pick(kB, 1, 10);
  Set(u"Orphan", kStoreBinary, Words({1}));
  {
    test::FaultPlatform fault;
    // Only the first enumeration call reports a name with a null; the prune must step past it and
    // still delete Orphan.
    fault.Fail(test::Op::kStoreEnum, 1, kStoreNameHoldsNull);
    Pick(kA, 2, 10);
  }
  EXPECT_EQ(FilesMru(), (Names{kA, kB}));
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA, kB}));
}

#ifdef _WIN32
// Values whose names hold a null, in the registry's key, for one test.
class ValuesNamedWithNull {
 public:
  // Writes each name through NtSetValueKey with a counted length, so the null inside reaches the
  // registry; every value holds the four bytes of 7.
  ValuesNamedWithNull(Names names, uint32_t type) : names_(std::move(names)) {
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"" VATIX_STORE_KEY, 0, KEY_ALL_ACCESS, &key_),
              ERROR_SUCCESS);
    for (std::u16string& name : names_) {
      UNICODE_STRING counted = Counted(name);
      uint32_t data = 7;
      EXPECT_EQ(NtSetValueKey(key_, &counted, 0, type, &data, sizeof data), 0);
    }
  }
  // Deletes the planted values by the same counted names, then closes the key.
  ~ValuesNamedWithNull() {
    for (std::u16string& name : names_) {
      UNICODE_STRING counted = Counted(name);
      NtDeleteValueKey(key_, &counted);
    }
    RegCloseKey(key_);
  }
  // How many of them are still there, by their names as the enumeration
  // gives them, whole.
  size_t Left() {
    size_t left = 0;
    wchar_t name[kTrueNameLength];
    for (DWORD index = 0;; ++index) {
      // RegEnumValueW overwrites length with the name's length in characters, so it is reset
      // before each index.
      DWORD length = kTrueNameLength;
      if (RegEnumValueW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        return left;
      }
      const std::u16string_view found(reinterpret_cast<char16_t*>(name), length);
      left += std::find(names_.begin(), names_.end(), found) != names_.end();
    }
  }

 private:
  static UNICODE_STRING Counted(std::u16string& name) {
    // Length and maximum length are in bytes, two per unit, with no terminator; Buffer is a
    // non-const pointer, hence the non-const reference.
    return {USHORT(name.size() * 2), USHORT(name.size() * 2),
            reinterpret_cast<wchar_t*>(name.data())};
  }
  Names names_;
  HKEY key_ = nullptr;
};

TEST_F(HistoryStoreTest, TheRegistrysValuesWhoseNamesHoldANullAreLeftAlone) {
  // Read up to the null, each name would be the list's or a listed file's.
  struct Row {
    const char* what;
    std::u16string name;
    uint32_t type;
  };
  const Row rows[] = {
      {"the list's name, then junk", std::u16string(kFilesMru) + u'\0' + u"junk", kStoreBinary},
      {"the list's name, then junk, as a list", std::u16string(kFilesMru) + u'\0' + u"junk",
       kStoreMultiString},
      {"a file's name and a null, as text", kB + u'\0', kStoreString},
      {"another file's name and more", kC + u'\0' + u"x", kStoreBinary},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from an empty key with C picked before B, so both have histories before the
    // stray is planted.
    SetUp();
    Pick(kC, 0, 10);
    Pick(kB, 1, 10);
    ValuesNamedWithNull stray({row.name}, row.type);
    {
      const UniqueStore key = OpenHistoryKey();
      char16_t name[kTrueNameLength];
      uint32_t type = kStoreNone, index = 0;
      int status = kStoreOk;
      while ((status = Platform().storeEnum(key.get(), index, name, kTrueNameLength, &type)) ==
             kStoreOk) {
        ++index;
      }
      EXPECT_EQ(status, kStoreNameHoldsNull) << "the enumeration tells it from the others";
    }
    // The first pick adds A to the list and the second finds it listed; neither may read the stray
    // as the list or as B's or C's history, nor delete it.
    Pick(kA, 2, 10);
    Pick(kA, 3, 10);
    EXPECT_EQ(FilesMru(), (Names{kA, kB, kC}));
    EXPECT_EQ(History(kB), Words({1}));
    EXPECT_EQ(History(kC), Words({0}));
    EXPECT_EQ(stray.Left(), 1u);
  }
}

TEST_F(HistoryStoreTest, ThePruneWalksTheKeyOnceWhateverItMustPassOver) {
  // Values it cannot delete come first: a walk begun again after each
  // deletion would pass all of them once for every value it deletes.
  constexpr uint32_t kEach = 2000;
  // Stuck names are A, a number, a null and x; orphans Z0 to Z1999 are plain histories that no
  // list names.
  Names stuck, orphans;
  for (uint32_t i = 0; i < kEach; ++i) {
    const std::string number = std::to_string(i);
    const std::u16string digits(number.begin(), number.end());
    stuck.push_back(u"A" + digits + u'\0' + u"x");
    orphans.push_back(u"Z" + digits);
  }
  ValuesNamedWithNull stray(stuck, kStoreBinary);
  {
    const UniqueStore key = OpenHistoryKey();
    for (const std::u16string& orphan : orphans) {
      ASSERT_TRUE(test::StoreHistory(key.get(), orphan, {1}));
    }
  }
  {
    test::FaultPlatform fault;
    // The bound 2 × 2000 + 3 counts the 4000 planted values, the list, A's history and one last
    // call.
    Pick(kA, 2, 10);
    // Each value once, and once more to learn that there are no more.
    EXPECT_LE(fault.Calls(test::Op::kStoreEnum), int(2 * kEach + 3));
  }
  EXPECT_EQ(stray.Left(), kEach);
  EXPECT_EQ(FilesMru(), Names{kA});
  EXPECT_EQ(History(kA), Words({2}));
  size_t orphansLeft = 0;
  // Every orphan must be gone once the pick is done.
  for (const std::u16string& orphan : orphans) orphansLeft += Get(orphan).first != kStoreNone;
  EXPECT_EQ(orphansLeft, 0u);
}
#endif

TEST_F(HistoryStoreTest, PruneDeletesForeignAndUnlistedValues) {
  Set(u"Text", kStoreString, MultiString({u"x"}));
  Set(u"Number", kStoreDword, Words({42}));
  Set(u"Orphan", kStoreBinary, Words({1}));
  Set(u"List", kStoreMultiString, MultiString({kA}));
  // The empty name is the key's unnamed value, pruned like any other.
  Set(u"", kStoreString, MultiString({u"default"}));
  // A history stored as a DWORD is not binary, so the pick starts a new history instead of reading
  // 5.
  Set(kA, kStoreDword, Words({5}));
  Pick(kA, 3, 10);
  EXPECT_EQ(History(kA), Words({3})) << "a history of another type counts as none";
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA}));
}

TEST_F(HistoryStoreTest, FilesMruOfAnotherTypeCountsAsEmpty) {
  Set(kB, kStoreBinary, Words({1}));
  // The list stored as plain text reads as empty, so B is unlisted and its history is pruned.
  Set(kFilesMru, kStoreString, MultiString({kB}));
  Pick(kA, 3, 10);
  EXPECT_EQ(FilesMru(), Names{kA});
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA}));
}

TEST_F(HistoryStoreTest, ShortAndOddLengthHistories) {
  struct Row {
    const char* what;
    Bytes stored;
    std::vector<uint32_t> loaded;    // front of the list; the rest is empty
    std::vector<uint32_t> recorded;  // after a pick of line 9 with n = 10
  };
  // Bytes missing from a partial word read as 0xFF: 01 02 load as 0xFFFF0201. An all-ones word
  // loads as stored, but recording keeps only the entries before it, so 6 is lost.
  const Row rows[] = {
      {"no bytes is no history", {}, {}, {9}},
      {"two bytes fill the low half of one entry", {1, 2}, {0xFFFF0201}, {9, 0xFFFF0201}},
      {"six bytes: one entry and a half",
       {1, 2, 3, 4, 5, 6},
       {0x04030201, 0xFFFF0605},
       {9, 0x04030201, 0xFFFF0605}},
      {"an all-ones entry ends the history", Words({4, kEmptySlot, 6}), {4, kEmptySlot, 6}, {9, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // No reset between rows: each row overwrites A's history before loading and picking.
    Set(kA, kStoreBinary, row.stored);
    std::vector<uint32_t> expected = row.loaded;
    expected.resize(kHistoryLength, kEmptySlot);
    EXPECT_EQ(Loaded(kA), expected);
    Pick(kA, 9, 10);
    Bytes recorded;
    for (const uint32_t e : row.recorded) {
      const Bytes word = Words({e});
      recorded.insert(recorded.end(), word.begin(), word.end());
    }
    EXPECT_EQ(History(kA), recorded);
  }
}

TEST_F(HistoryStoreTest, OverlongHistoryCountsAsNone) {
  // 1028 bytes are 257 words, one more than a full 1024-byte history, so the whole value counts as
  // none.
  Set(kA, kStoreBinary, Bytes(1028, 0));
  EXPECT_EQ(Loaded(kA), std::vector<uint32_t>(kHistoryLength, kEmptySlot));
  Pick(kA, 9, 10);
  EXPECT_EQ(History(kA), Words({9}));
}

TEST_F(HistoryStoreTest, FilesMruOfAnyShapeIsReadWithinItsData) {
  // Encodes text as UTF-16LE units with no terminator added, so each row places its own nulls.
  auto units = [](std::u16string_view text) {
    Bytes bytes;
    for (const char16_t c : text) {
      bytes.push_back(uint8_t(c));
      bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
  };
  struct Row {
    const char* what;
    Bytes stored;
    Names expected;  // after a pick of A
  };
  // odd carries a stray byte after the closing null; beyondEnd hides C's entry after it, where it
  // must not be read.
  Bytes odd = MultiString({kB, kC});
  odd.push_back('X');
  Bytes beyondEnd = MultiString({kB});
  const Bytes hidden = units(kC + u'\0');
  beyondEnd.insert(beyondEnd.end(), hidden.begin(), hidden.end());
  const Row rows[] = {
      {"no final empty string", units(kB + u'\0' + kC + u'\0'), {kA, kB, kC}},
      {"last entry without its terminator", units(kB + u'\0' + kC), {kA, kB, kC}},
      {"an odd byte at the end", odd, {kA, kB, kC}},
      {"entries after the empty string are not read", beyondEnd, {kA, kB}},
      {"an empty list", Bytes{0, 0}, {kA}},
      {"no data at all", Bytes{}, {kA}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts empty with histories for B and C, so an entry that is not read leaves its
    // history unlisted and pruned.
    SetUp();
    Set(kB, kStoreBinary, Words({1}));
    Set(kC, kStoreBinary, Words({2}));
    Set(kFilesMru, kStoreMultiString, row.stored);
    Pick(kA, 3, 10);
    EXPECT_EQ(FilesMru(), row.expected);
    // The key must hold exactly the listed files' histories and the list.
    Names values = row.expected;
    values.push_back(kFilesMru);
    EXPECT_EQ(ValueNames(), Sorted(values));
  }
}

TEST_F(HistoryStoreTest, WithoutAKeyOnlyTheListChanges) {
  HistoryList list;
  // With a null key nothing is read, and every slot is kEmptySlot.
  LoadHistory(nullptr, kA.c_str(), list);
  EXPECT_EQ(std::vector<uint32_t>(list, list + kHistoryLength),
            std::vector<uint32_t>(kHistoryLength, kEmptySlot));
  list[0] = 4;
  // Recording still shifts the list in memory, putting 8 before the 4 set by hand, while the key
  // stays empty.
  RecordPick(nullptr, kA.c_str(), list, 8, 10);
  EXPECT_EQ(list[0], 8u);
  EXPECT_EQ(list[1], 4u);
  EXPECT_EQ(list[2], kEmptySlot);
  EXPECT_EQ(ValueNames(), Names{});
}

TEST_F(HistoryStoreTest, UpdateFilesMruWantsAName) {
  const UniqueStore key = OpenHistoryKey();
  EXPECT_EQ(UpdateFilesMRU(nullptr, 0, key.get()), -1);
  EXPECT_EQ(UpdateFilesMRU(kA.c_str(), 0, key.get()), 0);
}

TEST_F(HistoryStoreTest, AKeyThatCannotBeOpenedIsNoKey) {
  test::FaultPlatform fault;
  fault.Fail(test::Op::kStoreOpen, 1);
  EXPECT_FALSE(OpenHistoryKey());
}

TEST_F(HistoryStoreTest, FailedEnumerationEndsThePrune) {
  Pick(kB, 1, 10);
  Set(u"Orphan", kStoreBinary, Words({1}));
  {
    test::FaultPlatform fault;
    fault.Fail(test::Op::kStoreEnum, 0);
    // With the enumeration failing, Orphan survives, yet the list and A's history are still
    // written.
    Pick(kA, 2, 10);
  }
  EXPECT_EQ(FilesMru(), (Names{kA, kB}));
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA, kB, u"Orphan"}));
}

TEST_F(HistoryStoreTest, ValuesThatWillNotGoDoNotStallThePrune) {
  Set(u"Orphan", kStoreBinary, Words({1}));
  Set(u"Text", kStoreString, MultiString({u"x"}));
  {
    test::FaultPlatform fault;
    fault.Fail(test::Op::kStoreDelete, 0);
    Pick(kA, 2, 10);
    // The values left are never deleted, so fewer than ten enumeration calls show that the walk
    // does not start over after a failed delete.
    EXPECT_LT(fault.Calls(test::Op::kStoreEnum), 10);
  }
  EXPECT_EQ(ValueNames(), Sorted({kFilesMru, kA, u"Orphan", u"Text"}));
}

TEST_F(HistoryStoreTest, ANameWithoutAHistoryGetsNoListEntry) {
  // A history the store refuses would leave an entry that pushes a file
  // with a history off the list.
  struct Row {
    const char* what;
    std::u16string name;
    bool storeRefuses;
  };
  const Row rows[] = {
      {"the write fails", kA, true},
#ifndef _WIN32
      {"a line feed, which the Linux store cannot hold", u"C:\\Sayings\\A\nB.TXT", false},
#endif
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    Pick(kB, 1, 10);
    {
      test::FaultPlatform fault;
      if (row.storeRefuses) fault.Fail(test::Op::kStoreSet, 1);  // the history, not the list
      Pick(row.name, 2, 10);
    }
    // Either way A gets neither a history nor a list entry, and B's entry and history stay.
    EXPECT_EQ(History(row.name), Bytes{});
    EXPECT_EQ(FilesMru(), Names{kB});
    EXPECT_EQ(History(kB), Words({1}));
  }
}

TEST_F(HistoryStoreTest, NoBufferSkipsTheListButKeepsTheHistory) {
  Pick(kB, 1, 10);
  {
    test::FaultPlatform fault;
    fault.Fail(test::Op::kAllocate, 0);
    Pick(kA, 2, 10);
  }
  // With allocation failing, A's history is still written, but the list stays as B alone.
  EXPECT_EQ(History(kA), Words({2}));
  EXPECT_EQ(FilesMru(), Names{kB});
}

}  // namespace
}  // namespace velmora::vatix
