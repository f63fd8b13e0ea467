// The Linux store over files that something else wrote: every value it
// lists can be asked for and deleted by the name it gives, so that the
// history's pruning can always empty the key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a fresh temporary folder holding a "vatix" subfolder, where the
// store file registry.reg is written before the store is opened.
class HostileStoreFile : public testing::Test {
 protected:
  // The subfolder must exist before any test writes registry.reg into it.
  void SetUp() override { fs::create_directories(folder_.Path("vatix")); }

  // Replaces the whole store file, so whatever a later storeOpen reads is exactly this text.
  void WriteFile(const std::string& text) const { folder_.Write("vatix/registry.reg", text); }

  // The texts of the files kept aside, which are then removed.
  std::vector<std::string> TakeKeptAside() const {
    // The kept-aside files are removed as they are read, so each row of a looping test sees only
    // the files its own step produced.
    std::vector<std::string> texts;
    for (const auto& entry : fs::directory_iterator(folder_.Path("vatix"))) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("registry.reg.unreadable-")) continue;
      texts.push_back(folder_.Read("vatix/" + name));
      fs::remove(entry.path());
    }
    return texts;
  }

  // It holds the per-user store too.
  test::TempFolder folder_;
};

// The text of a literal, nulls included.
template <size_t N>
std::string Text(const char (&literal)[N]) {
  // N - 1 drops the literal's terminating null, and building from pointer and length keeps the
  // nulls inside it. For example, Text("\"\0\"=hex:02\n") gives all 11 characters rather than
  // stopping at the first null.
  return std::string(literal, N - 1);
}

// Each row writes a store file and lists the values by index. It queries and then deletes every
// listed name, and finally checks that index 0 lists nothing.
TEST_F(HostileStoreFile, EveryListedValueCanBeAskedForAndDeleted) {
  const std::string head =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  // names is the exact list enumeration must give, in order. The rows whose names carry nulls
  // expect those values not to be listed.
  struct Row {
    const char* what;
    std::string text;
    std::vector<std::u16string> names;
  };
  const Row rows[] = {
      {"nulls inside a name (found by the fuzzer)",
       head + "\"A\"=hex:01\n" + Text("\"\0\0b\"=hex:02\n") + "\"C\"=hex:03\n",
       {u"A", u"C"}},
      {"a name that is one null", head + Text("\"\0\"=hex:02\n"), {}},
      {"a null after the name's text", head + Text("\"b\0\"=dword:1\n"), {}},
      {"the empty name is the default value", head + "@=hex:01\n", {u""}},
      {"a carriage return inside a name", head + "\"a\rb\"=hex:01\n", {u"a\rb"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.text);
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    std::vector<std::u16string> names;
    // 16384 is the capacity passed to storeEnum, in char16_t units.
    char16_t name[16384];
    uint32_t type = 0;
    // The index asked for is the count listed so far, so each call takes the next value. Listing
    // stops at the first result other than kStoreOk.
    while (Platform().storeEnum(store.get(), uint32_t(names.size()), name, 16384, &type) ==
           kStoreOk) {
      uint32_t size = 0;
      // Only the size is asked for, with null data and type. The point is that a query finds each
      // name enumeration gave.
      EXPECT_EQ(Platform().storeQuery(store.get(), name, nullptr, nullptr, &size), kStoreOk);
      names.push_back(name);
    }
    EXPECT_EQ(names, row.names);
    for (const std::u16string& listed : names) {
      EXPECT_EQ(Platform().storeDelete(store.get(), listed.c_str()), kStoreOk);
    }
    // A value whose name no listing produces would still be found at index 0.
    EXPECT_NE(Platform().storeEnum(store.get(), 0, name, 16384, &type), kStoreOk)
        << "a value that no name reaches outlives the pruning";
  }
}

// The file on disk is replaced in several ways while the store is open and changed. Afterwards any
// replacement must sit in a registry.reg.unreadable- file, and registry.reg must hold what was
// read plus B.
TEST_F(HostileStoreFile, StoreReplacedBetweenReadAndWriteIsKeptAside) {
  const std::string head =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  const std::string read = head + "\"A\"=hex:01\n";
  const std::string copied = head + "\"Copy\"=hex:07\n";
  const fs::path store = folder_.Path("vatix/registry.reg");
  struct Row {
    const char* what;
    // When false there is no store file at open, so the result holds B alone.
    bool storeBefore;
    std::function<void()> replace;
    std::vector<std::string> keptAside;
  };
  const Row rows[] = {
      {"a copy renamed into its place",
       true,
       [&] {
         folder_.Write("vatix/copy", copied);
         fs::rename(folder_.Path("vatix/copy"), store);
       },
       {copied}},
      {"rewritten in place", true, [&] { WriteFile(copied); }, {copied}},
      {"rewritten in place, the same size, at another time",
       true,
       [&] {
         WriteFile(head + "\"A\"=hex:02\n");
         // UTIME_OMIT leaves the access time alone. The modification time becomes one billion
         // seconds after the epoch, while "hex:02" keeps the file the same size as the one read.
         const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
         utimensat(AT_FDCWD, store.c_str(), times, 0);
       },
       {head + "\"A\"=hex:02\n"}},
      {"put where there was none", false, [&] { WriteFile(copied); }, {copied}},
      {"removed", true, [&] { fs::remove(store); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Removing the store first keeps each row independent of the file the previous row left.
    fs::remove(store);
    if (row.storeBefore) WriteFile(read);
    {
      // The block closes the store only after replace() has run, so its closing happens against
      // the replaced file.
      const UniqueStore key(Platform().storeOpen());
      ASSERT_TRUE(key);
      const uint8_t two = 2;
      ASSERT_EQ(Platform().storeSet(key.get(), u"B", kStoreBinary, &two, 1), kStoreOk);
      row.replace();
    }
    EXPECT_EQ(TakeKeptAside(), row.keptAside) << "the file put in its place is kept as it was";
    // Values appear in name order, and the file ends with a blank line after the last one.
    const std::string values = row.storeBefore ? "\"A\"=hex:01\n\"B\"=hex:02\n" : "\"B\"=hex:02\n";
    EXPECT_EQ(folder_.Read("vatix/registry.reg"), head + values + "\n")
        << "the new store is what was read and changed";
  }
}

}  // namespace
}  // namespace velmora::vatix
