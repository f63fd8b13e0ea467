// The Linux store: a registry export file in the user's state folder, read
// and written whole under a lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/posix/store_file.h"
#include "platform/utf.h"
#include "tests/support/store_lock_holder.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Type 11, which the export writes as hex(b), b being 11 in hexadecimal.
constexpr uint32_t kStoreQword = 11;

// Little-endian UTF-16 bytes, low byte first, with a two-byte zero terminator unless terminated is
// false: u"ab" gives 61 00 62 00 00 00.
Bytes Utf16(std::u16string_view text, bool terminated = true) {
  Bytes bytes;
  for (const char16_t c : text) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
  }
  if (terminated) bytes.insert(bytes.end(), 2, 0);
  return bytes;
}

// A stored value as compared in the tests; the defaulted == lets whole lists of values be compared
// at once.
struct Value {
  std::u16string name;
  uint32_t type;
  Bytes data;
  bool operator==(const Value&) const = default;
};

// Found by googletest through argument-dependent lookup, so a failing comparison prints names and
// bytes readably.
void PrintTo(const Value& v, std::ostream* out) {
  *out << "{" << testing::PrintToString(v.name) << ", type " << v.type << ", "
       << testing::PrintToString(v.data) << "}";
}

// Runs body in a child process; its result is the child's exit status.
int InChild(const std::function<int()>& body) {
  // _exit in the child skips the parent's exit handlers and test teardown, which the forked copy
  // would otherwise run a second time.
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus the signal number, so a crash never reads as a
  // success of 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class PosixStore : public testing::Test {
 protected:
  // A state folder not made yet, so that the store has to make it.
  void SetUp() override { setenv("XDG_STATE_HOME", state_.c_str(), 1); }

  // The store's folder and file under XDG_STATE_HOME; neither exists until the store or WriteFile
  // makes them.
  fs::path Folder() const { return state_ / "vatix"; }
  fs::path File() const { return Folder() / "registry.reg"; }

  std::string FileText() const { return ReadText(File()); }

  // Makes the folder first, since rows write the file before any store has been opened. Binary
  // mode keeps CR LF and NUL bytes as given.
  void WriteFile(std::string_view text) const {
    fs::create_directories(Folder());
    std::ofstream(File(), std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }

  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The files kept aside as unreadable.
  std::vector<fs::path> KeptAside() const {
    // Collects entries whose names start with the aside prefix. The folder must exist, or
    // directory_iterator throws.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.path().filename().string().starts_with("registry.reg.unreadable-")) {
        files.push_back(entry.path());
      }
    }
    return files;
  }

  // An ASSERT inside a helper returns only from the helper; the calling test still ends with the
  // failure recorded.
  static void Set(OsStore* store, const Value& v) {
    ASSERT_EQ(
        Platform().storeSet(store, v.name.c_str(), v.type, v.data.data(), uint32_t(v.data.size())),
        kStoreOk);
  }

  // Every value of the store, in enumeration order.
  static std::vector<Value> Values() {
    // Opens its own store, and a second open waits for the first to close, so every test calls
    // this only after closing its own store.
    const UniqueStore store(Platform().storeOpen());
    EXPECT_TRUE(store);
    std::vector<Value> values;
    char16_t name[16384];
    uint32_t type = 0;
    // Asks by index values.size() and stops at the first index that is not kStoreOk, so it lists
    // the values in enumeration order.
    while (store && Platform().storeEnum(store.get(), uint32_t(values.size()), name, 16384,
                                         &type) == kStoreOk) {
      uint32_t size = 0;
      // The first query passes null buffers to learn the size; the second, with a buffer of that
      // size, takes the type and data.
      EXPECT_EQ(Platform().storeQuery(store.get(), name, nullptr, nullptr, &size), kStoreOk);
      Bytes data(size);
      EXPECT_EQ(Platform().storeQuery(store.get(), name, &type, data.data(), &size), kStoreOk);
      values.push_back({name, type, data});
    }
    return values;
  }

  test::TempFolder folder_;
  const fs::path root_ = folder_.Root();
  // Only a path: SetUp points XDG_STATE_HOME at it, and the store has to make the folder.
  const fs::path state_ = folder_.Path("state");
};

TEST_F(PosixStore, EveryTypeRoundTripsAndIsWrittenReadably) {
  struct Row {
    const char* what;
    Value value;
    std::string line;
  };
  // A value the text form cannot carry falls back to hex(type): a string without its terminator,
  // with a line break or with a lone surrogate becomes hex(1), and a three-byte number becomes
  // hex(4).
  const Row rows[] = {
      {"a string", {u"Text", kStoreString, Utf16(u"plain words")}, R"("Text"="plain words")"},
      {"an empty string", {u"Empty", kStoreString, Utf16(u"")}, R"("Empty"="")"},
      {"escapes in name and text",
       {u"C:\\Dir\\\"Q\"", kStoreString, Utf16(u"a\\b\"c")},
       R"("C:\\Dir\\\"Q\""="a\\b\"c")"},
      {"text beyond ASCII in UTF-8",
       {u"Gr\u00FC\u00DFe", kStoreString, Utf16(u"\u20AC \U0001F600")},
       "\"Gr\xC3\xBC\xC3\x9F"
       "e\"=\"\xE2\x82\xAC \xF0\x9F\x98\x80\""},
      {"a string without its terminator",
       {u"Bare", kStoreString, Utf16(u"ab", false)},
       R"("Bare"=hex(1):61,00,62,00)"},
      {"a string with a line break",
       {u"Lines", kStoreString, Utf16(u"a\nb")},
       R"("Lines"=hex(1):61,00,0a,00,62,00,00,00)"},
      {"a lone surrogate",
       {u"Half", kStoreString, Utf16(u"\xD800")},
       R"("Half"=hex(1):00,d8,00,00)"},
      {"a number",
       {u"Number", kStoreDword, {0x78, 0x56, 0x34, 0x12}},
       R"("Number"=dword:12345678)"},
      {"a short number", {u"Short", kStoreDword, {1, 2, 3}}, R"("Short"=hex(4):01,02,03)"},
      {"binary", {u"Binary", kStoreBinary, {0x00, 0xFF, 0x10}}, R"("Binary"=hex:00,ff,10)"},
      {"empty binary", {u"Nothing", kStoreBinary, {}}, R"("Nothing"=hex:)"},
      {"a multi-string",
       {u"List", kStoreMultiString, {0x41, 0, 0, 0, 0, 0}},
       R"("List"=hex(7):41,00,00,00,00,00)"},
      {"a type without a name", {u"None", kStoreNone, {7}}, R"("None"=hex(0):07)"},
      {"a 64-bit number",
       {u"Wide", kStoreQword, {1, 0, 0, 0, 0, 0, 0, 0}},
       R"("Wide"=hex(b):01,00,00,00,00,00,00,00)"},
      {"a large type number", {u"Odd", 0x12345, {}}, R"("Odd"=hex(12345):)"},
      {"the unnamed value", {u"", kStoreString, Utf16(u"default")}, R"(@="default")"},
  };
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    // The store closes at the end of this block, which writes the file before Values opens it
    // again.
    for (const Row& row : rows) Set(store.get(), row.value);
  }
  const std::vector<Value> values = Values();
  // Values come back in the order they were set, so value i matches row i.
  ASSERT_EQ(values.size(), std::size(rows));
  const std::string text = FileText();
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(values[i], rows[i].value);
    // Newlines on both sides make the match a whole line, not part of a longer one.
    EXPECT_NE(text.find("\n" + rows[i].line + "\n"), std::string::npos) << text;
  }
}

TEST_F(PosixStore, FileTextOfAKnownContent) {
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    Bytes history;
    // 32 four-byte little-endian numbers from 0 to 31, 128 bytes in all: too many for one line, so
    // the hex continues on lines ending in ",\" and indented by two spaces.
    for (uint8_t i = 0; i < 32; ++i) history.insert(history.end(), {i, 0, 0, 0});
    Set(store.get(), {u"/home/ann/Sayings.txt", kStoreBinary, history});
    // The three units "/a\0" and Utf16's terminator give 2f 00 61 00 00 00 00 00, as the expected
    // line shows.
    Set(store.get(), {u"Files MRU", kStoreMultiString, Utf16(std::u16string_view(u"/a\0", 3))});
  }
  // The whole file is fixed: header, blank line, key line, the values in the order set, and a
  // final blank line.
  EXPECT_EQ(FileText(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n"
            "\"/home/ann/Sayings.txt\"=hex:00,00,00,00,01,00,00,00,02,00,00,00,03,00,00,00,04,\\\n"
            "  00,00,00,05,00,00,00,06,00,00,00,07,00,00,00,08,00,00,00,09,00,00,00,0a,00,\\\n"
            "  00,00,0b,00,00,00,0c,00,00,00,0d,00,00,00,0e,00,00,00,0f,00,00,00,10,00,00,\\\n"
            "  00,11,00,00,00,12,00,00,00,13,00,00,00,14,00,00,00,15,00,00,00,16,00,00,00,\\\n"
            "  17,00,00,00,18,00,00,00,19,00,00,00,1a,00,00,00,1b,00,00,00,1c,00,00,00,1d,\\\n"
            "  00,00,00,1e,00,00,00,1f,00,00,00\n"
            "\"Files MRU\"=hex(7):2f,00,61,00,00,00,00,00\n"
            "\n");
}

// A value's name is a file's, and Linux tells a.txt from A.TXT: names
// match exactly, letters beyond ASCII too, and a store written when they
// matched without regard to case reads as it stands.
TEST_F(PosixStore, NamesMatchExactly) {
  // A store written beforehand holds a.txt and the UTF-8 bytes C3 84, the upper-case letter Ä.
  WriteFile(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n"
      "\"/s/a.txt\"=hex:01\n\"/s/\xC3\x84\"=hex:02\n");
  const UniqueStore store(Platform().storeOpen());
  ASSERT_TRUE(store);
  // A.TXT and ä are set as values of their own, next to a.txt and Ä rather than over them.
  Set(store.get(), {u"/s/A.TXT", kStoreBinary, {3}});
  Set(store.get(), {u"/s/\u00E4", kStoreBinary, {4}});
  // Reads a value's first data byte into a one-byte buffer, and gives 0 when the query fails.
  const auto byte = [&store](const char16_t* name) {
    uint32_t type = 0, size = 1;
    uint8_t data = 0;
    return Platform().storeQuery(store.get(), name, &type, &data, &size) == kStoreOk ? data : 0;
  };
  EXPECT_EQ(byte(u"/s/a.txt"), 1);
  EXPECT_EQ(byte(u"/s/\u00C4"), 2);
  EXPECT_EQ(byte(u"/s/A.TXT"), 3);
  EXPECT_EQ(byte(u"/s/\u00E4"), 4);
  // The folder's case differs, so no value matches.
  EXPECT_EQ(byte(u"/S/A.TXT"), 0);
  // A.txt matches neither stored spelling, and deleting A.TXT must leave a.txt.
  EXPECT_EQ(Platform().storeDelete(store.get(), u"/s/A.txt"), kStoreNotFound);
  EXPECT_EQ(Platform().storeDelete(store.get(), u"/s/A.TXT"), kStoreOk);
  EXPECT_EQ(byte(u"/s/a.txt"), 1) << "deleting one variant took the other";
  EXPECT_FALSE(Platform().sameStoreName(u"Files MRU", u"FILES MRU"));
}

// A file name that is no UTF-8 reaches the store with its odd bytes carried
// as lone surrogates: it is written as its bytes, reads back as that name,
// and is never the name of the UTF-8 file that looks like it.
TEST_F(PosixStore, NamesThatAreNoUtf8AreWrittenAsTheirBytes) {
  // latin is made from a system name whose last byte is no UTF-8; utf8 is the same text spelled as
  // the letter é.
  const std::u16string latin = FromSystemBytes("/s/caf\xE9"), utf8 = u"/s/caf\u00e9";
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    Set(store.get(), {latin, kStoreBinary, {1}});
    Set(store.get(), {utf8, kStoreBinary, {2}});
    const uint8_t one = 1;
    // Unlike Set, this call expects a refusal. The store still holds just the two values, as
    // Values checks below.
    EXPECT_NE(Platform().storeSet(store.get(), u"/s/\xDCC3\xDCA9", kStoreBinary, &one, 1), kStoreOk)
        << "bytes that would read back as another name";
  }
  // The latin name is written inside quotes as its raw byte E9, not as UTF-8.
  EXPECT_NE(FileText().find("\n\"/s/caf\xE9\"=hex:01\n"), std::string::npos) << FileText();
  // Both names read back, each with its own value.
  EXPECT_EQ(Values(), (std::vector<Value>{{latin, kStoreBinary, {1}}, {utf8, kStoreBinary, {2}}}));
}

TEST_F(PosixStore, QueryAndEnumerationFollowTheRegistry) {
  const UniqueStore store(Platform().storeOpen());
  ASSERT_TRUE(store);
  for (const char16_t* name : {u"one", u"two", u"three"}) {
    Set(store.get(), {name, kStoreBinary, {1, 2, 3}});
  }
  uint32_t type = 0, size = 2;
  uint8_t data[8] = {};
  // Two bytes of room for three: the answer is kStoreMoreData, with size set to the 3 needed and
  // the type filled in.
  EXPECT_EQ(Platform().storeQuery(store.get(), u"two", &type, data, &size), kStoreMoreData);
  EXPECT_EQ(size, 3u) << "the size needed";
  EXPECT_EQ(type, kStoreBinary);
  // A missing name is kStoreNotFound to both query and delete.
  EXPECT_EQ(Platform().storeQuery(store.get(), u"four", &type, data, &size), kStoreNotFound);
  EXPECT_EQ(Platform().storeDelete(store.get(), u"four"), kStoreNotFound);

  char16_t name[8];
  // Index 2 is "three": five units plus the terminator need 6, and only 5 are offered.
  EXPECT_EQ(Platform().storeEnum(store.get(), 2, name, 5, &type), kStoreMoreData)
      << "no room for the terminator";
  ASSERT_EQ(Platform().storeDelete(store.get(), u"one"), kStoreOk);
  // Deleting and setting "one" again moves it to the end of the enumeration, as the order checked
  // below shows.
  Set(store.get(), {u"one", kStoreBinary, {}});
  std::vector<std::u16string> order;
  for (uint32_t i = 0; Platform().storeEnum(store.get(), i, name, 8, &type) == kStoreOk; ++i) {
    order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{u"two", u"three", u"one"}));
}

TEST_F(PosixStore, ReaderTakesWhatTheFormatAllowsAndSkipsTheRest) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  const Value a1 = {u"A", kStoreBinary, {1}};
  const Value b2 = {u"B", kStoreBinary, {2}};
  struct Row {
    const char* what;
    std::string text;
    std::vector<Value> expected;
  };
  // The file needs its header, old or new. The key matches in any case and subkeys are ignored. A
  // malformed line loses only its own value. A later line of a name wins, and "=-" deletes only
  // the exact name ("b" leaves B). "hex(3:02" is malformed too, so that row keeps nothing. One hex
  // digit counts as a byte, so the cut-off "hex:0" reads as 0.
  const Row rows[] = {
      {"an empty file", "", {}},
      {"no header", key + "\"A\"=hex:01\n", {}},
      {"the older header", "REGEDIT4\n\n" + key + "\"A\"=hex:01\n", {a1}},
      {"binary junk", std::string("\0\xFF\xFE\x01garbage\n", 12) + key + "\"A\"=hex:01\n", {}},
      {"byte-order mark and CR LF",
       "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
       "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\r\n\"A\"=hex:01\r\n\"B\"=\"x\"\r\n",
       {a1, {u"B", kStoreString, Utf16(u"x")}}},
      {"comments and blank lines",
       header + "; made by hand\n" + key + "\n  ; note\n\"A\"=hex:01\n",
       {a1}},
      {"other keys are ignored",
       header + "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"X\"=hex:09\n" + key + "\"A\"=hex:01\n" +
           "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix\\Sub]\n\"Y\"=hex:09\n",
       {a1}},
      {"the key in another case",
       header + "[hkey_current_user\\software\\velmora\\vatix]\n\"A\"=hex:01\n",
       {a1}},
      {"continuation lines",
       header + key + "\"A\"=hex:01,02,\\\n  03,\\\n\t04\n\"B\"=hex:02\n",
       {{u"A", kStoreBinary, {1, 2, 3, 4}}, b2}},
      {"a continuation cut off by the end", header + key + "\"B\"=hex:02\n\"A\"=hex:01,\\", {b2}},
      {"a string ending in a backslash is no continuation",
       header + key + "\"A\"=\"C:\\\\\"\n\"B\"=hex:02\n",
       {{u"A", kStoreString, Utf16(u"C:\\")}, b2}},
      {"an unterminated string", header + key + "\"A\"=\"open\n\"B\"=hex:02\n", {b2}},
      {"an unterminated name", header + key + "\"A=hex:01\n\"B\"=hex:02\n", {b2}},
      {"an unknown escape", header + key + "\"A\\n\"=hex:01\n\"B\"=hex:02\n", {b2}},
      {"text after a string", header + key + "\"A\"=\"x\" y\n\"B\"=hex:02\n", {b2}},
      {"a bad hex digit", header + key + "\"A\"=hex:0g\n\"B\"=hex:02\n", {b2}},
      {"three hex digits", header + key + "\"A\"=hex:012\n\"B\"=hex:02\n", {b2}},
      {"a number of nine digits", header + key + "\"A\"=dword:000000001\n\"B\"=hex:02\n", {b2}},
      {"a number without digits", header + key + "\"A\"=dword:\n\"B\"=hex:02\n", {b2}},
      {"a bad type", header + key + "\"A\"=hex(zz):01\n\"B\"=hex(3:02\n", {}},
      {"an unknown form", header + key + "\"A\"=str:x\n\"B\"=hex:02\n", {b2}},
      {"no equals sign", header + key + "\"A\" hex:01\n\"B\"=hex:02\n", {b2}},
      {"a lone line of digits", header + key + "  01,02\n\"B\"=hex:02\n", {b2}},
      {"a later line of the same name wins",
       header + key + "\"A\"=hex:01\n\"B\"=hex:02\n\"A\"=dword:00000005\n",
       {{u"A", kStoreDword, {5, 0, 0, 0}}, b2}},
      {"a name in another case is another value",
       header + key + "\"A\"=hex:01\n\"B\"=hex:02\n\"a\"=dword:00000005\n",
       {a1, b2, {u"a", kStoreDword, {5, 0, 0, 0}}}},
      {"a deletion", header + key + "\"A\"=hex:01\n\"B\"=hex:02\n\"A\"=-\n\"b\"=-\n", {b2}},
      {"short numbers and spaces",
       header + key + "\"A\" = dword:1f\n\"B\"=hex: 2 , 3,\n",
       {{u"A", kStoreDword, {0x1F, 0, 0, 0}}, {u"B", kStoreBinary, {2, 3}}}},
      {"a truncated file",
       header + key + "\"A\"=hex:01\n\"B\"=hex:0",
       {a1, {u"B", kStoreBinary, {0}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The file is replaced before each row, and Values opens a fresh store to read it.
    WriteFile(row.text);
    EXPECT_EQ(Values(), row.expected);
  }
}

TEST_F(PosixStore, OtherFormsOfTheExportAreRead) {
  // What a Windows registry editor writes: UTF-16LE with a byte-order mark
  // and CR LF, or the older 8-bit form, whose string data holds a byte per
  // character.
  const std::string key = "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\r\n";
  // The file name holds é. The UTF-16 file spells it as that character, REGEDIT4 as the single
  // byte E9, and both must read back alike.
  const Value history = {u"C:\\Caf\u00E9.txt", kStoreBinary, {7, 0, 0, 0}};
  const Value list = {u"Files MRU", kStoreMultiString, Utf16(std::u16string_view(u"a\0", 2))};
  struct Row {
    const char* what;
    std::string text;
    std::vector<Value> expected;
  };
  // In REGEDIT4, hex(7) and hex(2) data hold one byte per character and come back widened to
  // UTF-16: 61,00,00 becomes list's "a\0" with its terminator, and 25,41,25,00 becomes "%A%".
  const Row rows[] = {
      {"UTF-16LE with a byte-order mark",
       "\xFF\xFE" + test::Utf16Le(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                  u"[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\r\n"
                                  u"\"C:\\\\Caf\u00E9.txt\"=hex:07,00,00,00\r\n"
                                  u"\"Files MRU\"=hex(7):61,00,00,00,00,00\r\n"
                                  u"\"Text\"=\"\u20AC\"\r\n\r\n"),
       {history, list, {u"Text", kStoreString, Utf16(u"\u20AC")}}},
      {"REGEDIT4",
       "REGEDIT4\r\n\r\n" + key +
           "\"C:\\\\Caf\xE9.txt\"=hex:07,00,00,00\r\n"
           "\"Files MRU\"=hex(7):61,00,00\r\n"
           "\"Text\"=\"\xE9\"\r\n"
           "\"Path\"=hex(2):25,41,25,00\r\n",
       {history,
        list,
        {u"Text", kStoreString, Utf16(u"\u00E9")},
        {u"Path", kStoreExpandString, Utf16(u"%A%")}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.text);
    EXPECT_EQ(Values(), row.expected);
  }
}

TEST_F(PosixStore, UnreadableStoreIsKeptAsideAndANewOneStarted) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  const Value a1 = {u"A", kStoreBinary, {1}};
  const Value c3 = {u"C", kStoreBinary, {3}};
  struct Row {
    const char* what;
    std::string text;
    std::vector<Value> kept;  // what the new store takes over
  };
  // A file that fails as a whole is set aside and nothing is taken over. One with bad lines keeps
  // the values that could be read. The last row pads with semicolons to kMaxStoreBytes + 1: the
  // value line "A"=hex:01 and its newline are 11 bytes.
  const Row rows[] = {
      {"junk before the header", "junk\n" + header + key + "\"A\"=hex:01\n", {}},
      {"binary junk", std::string("\0\0\0\0\x01\x02", 6), {}},
      {"UTF-16 without its byte-order mark",
       test::Utf16Le(u"Windows Registry Editor Version 5.00\n\n"),
       {}},
      {"UTF-16 cut in half a unit", "\xFF\xFE" + test::Utf16Le(u"Windows") + "W", {}},
      {"a line that cannot be read", header + key + "\"A\"=hex:01\n\"B\"=hex:zz\n", {a1}},
      {"a line outside any key", header + "stray\n" + key + "\"A\"=hex:01\n", {a1}},
      {"a value of another key that cannot be read",
       header + "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"X\"=garbage\n" + key + "\"A\"=hex:01\n",
       {a1}},
      {"a key without its bracket",
       header + key + "\"A\"=hex:01\n[HKEY_CURRENT_USER\\SOFTWARE\\Other\n",
       {a1}},
      {"another key in the older export, whose text cannot be carried",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"X\"=\"\xE9\"\n" + key +
           "\"A\"=hex:01\n",
       {a1}},
      {"a continuation cut off", header + key + "\"A\"=hex:01\n\"B\"=hex:02,\\", {a1}},
      {"a comment inside the key", header + key + "; mine\n\"A\"=hex:01\n", {a1}},
      {"a comment after the key's values",
       header + key + "\"A\"=hex:01\n  ; mine\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n",
       {a1}},
      {"the key twice, other keys between",
       header + key + "\"A\"=hex:02\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"X\"=hex:09\n" + key +
           "\"A\"=hex:01\n",
       {a1}},
      {"a byte larger than any store",
       header + key + "\"A\"=hex:01\n" +
           std::string(os::kMaxStoreBytes + 1 - (header + key).size() - 11, ';'),
       {}},
  };
  int keptAside = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.text);
    {
      const UniqueStore store(Platform().storeOpen());
      ASSERT_TRUE(store);
      // Deleting a missing name changes nothing, so the file must stay byte for byte, as the next
      // assertion checks.
      Platform().storeDelete(store.get(), u"missing");
    }
    ASSERT_EQ(FileText(), row.text) << "a store that did not change is not written";
    {
      const UniqueStore store(Platform().storeOpen());
      ASSERT_TRUE(store);
      // A real change writes a new file, and the unreadable one is kept aside at that point.
      Set(store.get(), c3);
    }
    std::vector<Value> expected = row.kept;
    expected.push_back(c3);
    EXPECT_EQ(Values(), expected);
    // Each kept under a name of its own, all of them in the same second.
    const std::vector<fs::path> aside = KeptAside();
    // The folder is never cleared between rows, so the count grows by one per row; each copy needs
    // a name that no other row's copy already has.
    ASSERT_EQ(aside.size(), size_t(++keptAside));
    bool found = false;
    // Any of the copies may be this row's; one of them must hold its text exactly.
    for (const fs::path& file : aside) found = found || ReadText(file) == row.text;
    EXPECT_TRUE(found) << "the unreadable store is not kept as it was";
  }
}

TEST_F(PosixStore, StoreNotReadWholeIsNoStoreToRead) {
  // What a reader lists is the history only when every line was read; one
  // opened to change still starts anew from what could be read.
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  struct Row {
    const char* what;
    std::string text;
    bool read;
  };
  const Row rows[] = {
      {"no export", "junk\n", false},
      {"a line that cannot be read", header + key + "\"A\"=hex:01\n\"B\"=hex:zz\n", false},
      {"larger than any store", header + key + std::string(os::kMaxStoreBytes, ';'), false},
      {"a comment inside the key, read whole", header + key + "; mine\n\"A\"=hex:01\n", true},
      {"the key twice, read whole", header + key + "\"A\"=hex:01\n" + key + "\"B\"=hex:02\n", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.text);
    // The reader is still open when the changer opens; the changer opens in every row, whether the
    // reader got a store or not.
    const UniqueStore reader(Platform().storeOpenToRead());
    EXPECT_EQ(bool(reader), row.read);
    const UniqueStore changer(Platform().storeOpen());
    EXPECT_TRUE(changer);
  }
}

TEST_F(PosixStore, StoreReadWholeIsNotKeptAside) {
  WriteFile(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"X\"=hex:09\n");
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  // An empty file counts as read whole, like a file that holds only other keys.
  WriteFile("");
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  EXPECT_EQ(KeptAside(), std::vector<fs::path>{}) << "other keys and an empty file are no damage";
}

TEST_F(PosixStore, OtherKeysAndLinesAreCarriedThroughEveryWrite) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  // The text to carry: CR LF lines, a value continued over two lines and a key deletion line, none
  // of them the store's.
  const std::string others =
      "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n\"Keep\"=\"me\"\r\n"
      "\"Bytes\"=hex:01,02,\\\r\n  03\r\n[-HKEY_CURRENT_USER\\SOFTWARE\\Gone]\n\n";
  const std::string before = "; exported by hand\r\n\r\n" + others;
  const std::string after =
      "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix\\Sub]\n@=dword:00000001\n\n; the end";
  struct Row {
    const char* what;
    std::string text;
    std::string written;  // after the store's own values
  };
  // New values go after the key's last value, before its blank line, and a final newline is added
  // after the last text. Without the key, it is appended at the end. A UTF-16 file is rewritten as
  // UTF-8 text with its CR LF kept.
  const Row rows[] = {
      {"around the key", header + before + key + "\"A\"=hex:01\n\n" + after,
       header + before + key + "\"A\"=hex:01\n\"C\"=hex:03\n\n" + after + "\n"},
      {"without a key of the store's", header + before, header + before + key + "\"C\"=hex:03\n\n"},
      {"UTF-16, carried as the same text",
       "\xFF\xFE" +
           test::Utf16Le(u"Windows Registry Editor Version 5.00\r\n\r\n"
                         u"[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n\"\u00C9\"=\"\u20AC\"\r\n"),
       header + "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n\"\xC3\x89\"=\"\xE2\x82\xAC\"\r\n" + key +
           "\"C\"=hex:03\n\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.text);
    {
      const UniqueStore store(Platform().storeOpen());
      ASSERT_TRUE(store);
      Set(store.get(), {u"C", kStoreBinary, {3}});
    }
    EXPECT_EQ(FileText(), row.written);
    EXPECT_EQ(KeptAside(), std::vector<fs::path>{}) << "read whole";
    {
      const UniqueStore store(Platform().storeOpen());
      Set(store.get(), {u"C", kStoreBinary, {4}});
    }
    const std::string three = "\"C\"=hex:03", four = "\"C\"=hex:04";
    std::string again = row.written;
    // Only the store's own line may change on the second write; everything else stays as the first
    // write left it.
    again.replace(again.find(three), three.size(), four);
    EXPECT_EQ(FileText(), again) << "carried through the next write too";
    // Removed so each row begins from its own text alone.
    fs::remove(File());
  }
}

TEST_F(PosixStore, StoreFullOfValuesOpensAndEmptiesLikeASmallOne) {
  // Far more values than the plugin ever keeps, as something else could
  // write them: every one is found, and deleting them one by one, each
  // time from the first, as the pruning does, ends with an empty store.
  constexpr int kValues = 60'000;  // as many as the largest store holds
  std::string text =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  // Lines "v0"=hex:01 up to "v59999"=hex:01.
  for (int i = 0; i < kValues; ++i) text += "\"v" + std::to_string(i) + "\"=hex:01\n";
  // The file stays within the limit, so the store is read whole.
  ASSERT_LE(text.size(), os::kMaxStoreBytes);
  WriteFile(text);
  const UniqueStore store(Platform().storeOpen());
  ASSERT_TRUE(store);
  uint32_t type = 0, size = 0;
  // The last value is found.
  EXPECT_EQ(Platform().storeQuery(store.get(), u"v59999", &type, nullptr, &size), kStoreOk);
  char16_t name[16];
  int deleted = 0;
  // Always asks for index 0 and deletes what it finds, until enumeration stops returning kStoreOk.
  while (Platform().storeEnum(store.get(), 0, name, 16, &type) == kStoreOk) {
    ASSERT_EQ(Platform().storeDelete(store.get(), name), kStoreOk);
    ++deleted;
  }
  EXPECT_EQ(deleted, kValues);
}

TEST_F(PosixStore, RunningOutOfMemoryIsAStoreFailure) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  std::string text =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n";
  // Adds values until within 32 bytes of the limit. Each name is the text's length at that moment,
  // so names are unique and increasing.
  while (text.size() < os::kMaxStoreBytes - 32) {
    text += "\"" + std::to_string(text.size()) + "\"=hex:01,02\n";
  }
  WriteFile(text);
  const int status = InChild([] {
    // Address space for what the process has and a few megabytes more.
    long pages = 0;
    // The first field of /proc/self/statm is the process's total size in pages.
    std::ifstream("/proc/self/statm") >> pages;
    // Current size plus 4 << 20, which is 4,194,304 bytes: too little to read a store near
    // kMaxStoreBytes.
    const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (4 << 20);
    const rlimit limit = {room, room};
    setrlimit(RLIMIT_AS, &limit);
    try {
      const UniqueStore store(Platform().storeOpen());
      // 0 means the open returned null, 1 that it opened anyway, 2 that it threw; only 0 passes.
      return store ? 1 : 0;
    } catch (...) {
      return 2;
    }
  });
  EXPECT_EQ(status, 0) << "the store must fail quietly, not end the process";
}

TEST_F(PosixStore, LockHolderRemovesOnlyWhatKilledWritersLeft) {
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  // A killed writer's temporary file, once older than any live writer's.
  const char* const leftovers[] = {"registry.reg.tmp-Ab12Cd", "registry.reg.tmp-000000"};
  const char* const others[] = {
      "registry.reg.unreadable-20260101-000000",
      "registry.reg.backup",  // a user's copies
      "registry.reg.old123",
      "registry.reg.Ab12Cd",
      "registry.reg.tmp-Ab12Cd.x",
      "registry.reg.tmp-Ab1",
      "other.tmp-Ab12Cd",
      "registry.reg.tmp-Young1",  // a live writer's, too young to be a leftover
      // Near the writer's names, but a person's: words, digits too few or
      // too many, characters mkostemp never gives, something after.
      "registry.reg.tmp-backup",
      "registry.reg.tmp-Before",
      "registry.reg.tmp-12345",
      "registry.reg.tmp-1234567",
      "registry.reg.tmp-ABC.DE",
      "registry.reg.tmp-Ab12C-",
      "registry.reg.tmp-Ab12C_",
      "registry.reg.tmp-Ab12Cd~",
      "registry.reg.tmp-Ab12Cd.bak",
      "registry.reg.tmp-Ab12\xC3\xA9",
      "registry.reg.TMP-Ab12Cd",
      "registry.reg.tmp_Ab12Cd",
  };
  const auto make = [this](const char* name, const char* text, bool old) {
    std::ofstream(Folder() / name) << text;
    // Backdated by one hour. Young1 alone keeps the present time, so it passes as a live writer's
    // file.
    if (old) fs::last_write_time(Folder() / name, fs::file_time_type::clock::now() - 1h);
  };
  for (const char* name : leftovers) make(name, "partial", true);
  for (const char* name : others)
    make(name, "kept", std::string_view(name) != "registry.reg.tmp-Young1");
  {
    // Neither a reader nor an open without a change writes, so neither removes the leftovers.
    const UniqueStore reader(Platform().storeOpenToRead());
    const UniqueStore unchanged(Platform().storeOpen());
  }
  for (const char* name : leftovers) EXPECT_TRUE(fs::exists(Folder() / name)) << "only a writer";
  {
    const UniqueStore store(Platform().storeOpen());
    // A write does remove them, and every near name has to keep its text.
    Set(store.get(), {u"A", kStoreBinary, {2}});
  }
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(Folder() / name)) << name;
  for (const char* name : others) {
    EXPECT_EQ(ReadText(Folder() / name), "kept") << name;
  }
}

TEST_F(PosixStore, StoreThatOthersCouldChangeIsNoStore) {
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  const fs::path lock = Folder() / "registry.reg.lock";
  struct Row {
    const char* what;
    fs::path path;
    mode_t mode;
    bool otherOwner;
  };
  const Row rows[] = {
      {"a folder the group may write to", Folder(), 0770, false},
      {"a folder anyone may write to", Folder(), 0703, false},
      {"a store file the group may write to", File(), 0620, false},
      {"a store file anyone may write to", File(), 0602, false},
      {"a lock file anyone may write to", lock, 0602, false},
      {"a folder of another user", Folder(), 0700, true},
      {"a store file of another user", File(), 0600, true},
      {"a lock file of another user", lock, 0600, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Rows that give a path to another owner need root; the mode rows run for any user.
    if (row.otherOwner && geteuid() != 0) continue;  // only root can give a file away
    struct stat before;
    ASSERT_EQ(stat(row.path.c_str(), &before), 0);
    ASSERT_EQ(chmod(row.path.c_str(), row.mode), 0);
    if (row.otherOwner) {
      ASSERT_EQ(chown(row.path.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(Platform().storeOpen(), nullptr);
    // The lock row is skipped for readers, which take no lock.
    if (row.path != lock) {
      EXPECT_EQ(Platform().storeOpenToRead(), nullptr) << "a reader takes no lock";
    }
    // Owner and mode are put back before the next row; & 07777 drops the file-type bits stat adds.
    ASSERT_EQ(chown(row.path.c_str(), before.st_uid, before.st_gid), 0);
    ASSERT_EQ(chmod(row.path.c_str(), before.st_mode & 07777), 0);
    const UniqueStore again(Platform().storeOpen());
    EXPECT_TRUE(again) << "the store is used again once it is private";
  }
}

TEST_F(PosixStore, LinkInThePlaceOfTheFolderMustBeTheUsersOwn) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(state_);
  ASSERT_EQ(chmod(elsewhere.c_str(), 0700), 0);
  // Folder() is the user's own link to a private folder elsewhere, and the store must accept it.
  fs::create_directory_symlink(elsewhere, Folder());
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store) << "the user's own link to a private folder";
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  // The file is written through the link into elsewhere.
  EXPECT_TRUE(fs::is_regular_file(elsewhere / "registry.reg"));
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link away";
  // Another user's link, though it leads to the user's private folder.
  ASSERT_EQ(lchown(Folder().c_str(), 65534, 65534), 0);
  EXPECT_EQ(Platform().storeOpen(), nullptr);
  EXPECT_EQ(Platform().storeOpenToRead(), nullptr);
}

TEST_F(PosixStore, StoreOpenedToReadNeitherWaitsNorChanges) {
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  const std::string before = FileText();
  // The store lock is held by the helper while the reader opens.
  test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held());
  {
    const UniqueStore store(Platform().storeOpenToRead());
    // Released only after storeOpenToRead has returned, so a reader that waited for the lock could
    // only have given up.
    holder.Release();
    ASSERT_TRUE(store) << "the reader waited for the lock and gave up";
    uint8_t data = 0;
    uint32_t type = 0, size = 1;
    EXPECT_EQ(Platform().storeQuery(store.get(), u"A", &type, &data, &size), kStoreOk);
    EXPECT_EQ(data, 1);
    // A store opened to read refuses both set and delete, and the file stays as it was.
    EXPECT_NE(Platform().storeSet(store.get(), u"B", kStoreBinary, &data, 1), kStoreOk);
    EXPECT_NE(Platform().storeDelete(store.get(), u"A"), kStoreOk);
  }
  EXPECT_EQ(FileText(), before);
}

TEST_F(PosixStore, DamagedStoreIsRewrittenWholeOnTheNextChange) {
  // A's line is damaged by "zz", so only B is read.
  WriteFile(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n\"A\"=hex:01,zz\n\"B\"=hex:02\n");
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    Set(store.get(), {u"C", kStoreBinary, {3}});
  }
  // The rewrite drops A's damaged line and keeps B, then adds C.
  EXPECT_EQ(FileText(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n\"B\"=hex:02\n\"C\"=hex:03\n\n");
}

TEST_F(PosixStore, FolderAndFileArePrivate) {
  // With umask 0, the modes checked below are the ones the store asks for, not the ones a mask
  // leaves.
  const mode_t old = umask(0);
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(state_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u) << "missing parents are made private too";
  ASSERT_EQ(stat(Folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    names.push_back(entry.path().filename());
  }
  // Sorted so the comparison does not depend on directory order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}))
      << "no temporary file is left";
}

TEST_F(PosixStore, NothingIsWrittenWhenNothingChanged) {
  {
    const UniqueStore store(Platform().storeOpen());
    ASSERT_TRUE(store);
  }
  EXPECT_FALSE(fs::exists(File())) << "opening alone makes no file";
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1, 2}});
  }
  struct stat before, after;
  ASSERT_EQ(stat(File().c_str(), &before), 0);
  {
    const UniqueStore store(Platform().storeOpen());
    // Setting the same bytes, deleting a missing name and enumerating are all no change, so the
    // file must not be rewritten.
    Set(store.get(), {u"A", kStoreBinary, {1, 2}});
    EXPECT_EQ(Platform().storeDelete(store.get(), u"missing"), kStoreNotFound);
    uint32_t type = 0;
    char16_t name[4];
    EXPECT_EQ(Platform().storeEnum(store.get(), 0, name, 4, &type), kStoreOk);
  }
  ASSERT_EQ(stat(File().c_str(), &after), 0);
  // The same inode means the file was not replaced by a new one.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1, 3}});
  }
  ASSERT_EQ(stat(File().c_str(), &after), 0);
  // A real change gives a new file under the name, so the inode differs.
  EXPECT_NE(after.st_ino, before.st_ino) << "a change is written";
}

TEST_F(PosixStore, FailedWriteLeavesTheOldFile) {
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  const std::string before = FileText();
  const int status = InChild([] {
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    // 200 bytes of data, written out as hex, are far more than the 64 bytes allowed.
    const rlimit limit = {64, 64};  // smaller than the new store: the disk is "full"
    setrlimit(RLIMIT_FSIZE, &limit);
    OsStore* store = Platform().storeOpen();
    if (!store) return 1;
    const Bytes big(200, 7);
    Platform().storeSet(store, u"A", kStoreBinary, big.data(), uint32_t(big.size()));
    // 0 only when the close reports the failed write.
    return Platform().storeClose(store) != kStoreOk ? 0 : 2;
  });
  ASSERT_EQ(status, 0) << "the failed write is reported by the close";
  EXPECT_EQ(FileText(), before);
  // Two entries, the store file and its lock.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2)
      << "the temporary file is removed";
}

TEST_F(PosixStore, ReadOnlyStoreIsNotChangedAndOtherModesAreKept) {
  struct Row {
    const char* what;
    mode_t mode;
    bool written;
  };
  // Modes that do not let the user write leave the file unchanged; writable modes are written with
  // the mode kept.
  const Row rows[] = {
      {"read-only for the user alone", 0400, false}, {"read-only for all", 0444, false},
      {"read-only, with execute bits", 0500, false}, {"readable by all", 0644, true},
      {"readable by the group", 0640, true},         {"private", 0600, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from a new folder and a new file.
    fs::remove_all(Folder());
    {
      const UniqueStore store(Platform().storeOpen());
      Set(store.get(), {u"A", kStoreBinary, {1}});
    }
    ASSERT_EQ(chmod(File().c_str(), row.mode), 0);
    const std::string before = FileText();
    OsStore* store = Platform().storeOpen();
    ASSERT_TRUE(store) << "its history is still read";
    uint8_t data = 0;
    uint32_t type = 0, size = 1;
    EXPECT_EQ(Platform().storeQuery(store, u"A", &type, &data, &size), kStoreOk);
    EXPECT_EQ(data, 1);
    Set(store, {u"A", kStoreBinary, {2}});
    // The close succeeds exactly when the change was written.
    EXPECT_EQ(Platform().storeClose(store) == kStoreOk, row.written);
    EXPECT_EQ(FileText() != before, row.written);
    struct stat st;
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.mode) << "the user's mode is kept";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}))
        << "nothing is kept aside or left behind";
  }
}

TEST_F(PosixStore, StoreThatIsALinkIsReadButNeverReplaced) {
  // A link the user keeps to a file elsewhere (a folder of dotfiles) is
  // neither broken by a rename over it nor written through.
  const fs::path dotfiles = root_ / "dotfiles";
  fs::create_directories(dotfiles);
  ASSERT_EQ(chmod(dotfiles.c_str(), 0700), 0);
  const std::string stored =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n\"A\"=hex:01\n\n";
  struct Row {
    const char* what;
    bool targetExists;
  };
  const Row rows[] = {{"a link to the user's file", true}, {"a link to no file yet", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(Folder());
    fs::remove(dotfiles / "registry.reg");
    fs::create_directories(Folder());
    ASSERT_EQ(chmod(Folder().c_str(), 0700), 0);
    if (row.targetExists) {
      std::ofstream(dotfiles / "registry.reg", std::ios::binary) << stored;
      ASSERT_EQ(chmod((dotfiles / "registry.reg").c_str(), 0600), 0);
    }
    // File() is a link to the dotfiles copy, which in the second row does not exist yet.
    fs::create_symlink(dotfiles / "registry.reg", File());
    OsStore* store = Platform().storeOpen();
    ASSERT_TRUE(store);
    uint32_t type = 0, size = 0;
    // Null data asks only whether A exists, so only the row with a target finds it.
    EXPECT_EQ(Platform().storeQuery(store, u"A", &type, nullptr, &size) == kStoreOk,
              row.targetExists)
        << "the history is read through the link";
    Set(store, {u"B", kStoreBinary, {2}});
    // The close must report the change as not recorded.
    EXPECT_NE(Platform().storeClose(store), kStoreOk) << "the change is not recorded";
    ASSERT_TRUE(fs::is_symlink(File())) << "the link is kept";
    EXPECT_EQ(fs::read_symlink(File()), dotfiles / "registry.reg");
    EXPECT_EQ(fs::exists(dotfiles / "registry.reg"), row.targetExists);
    if (row.targetExists) {
      EXPECT_EQ(ReadText(dotfiles / "registry.reg"), stored);
    }
    // The folder holds only the link and the lock.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2)
        << "nothing is kept aside or left behind";
    // No file is made in dotfiles when none was there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()),
              row.targetExists ? 1 : 0);
  }
}

TEST_F(PosixStore, DefaultLocationFollowsHome) {
  const fs::path home = root_ / "home";
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  // An empty or relative XDG_STATE_HOME is treated like an unset one, falling back to
  // HOME/.local/state.
  for (const char* state : std::vector<const char*>{"", "relative/state", nullptr}) {
    SCOPED_TRACE(state ? state : "unset");
    if (state) {
      setenv("XDG_STATE_HOME", state, 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    // Removed so each row shows the file made anew.
    fs::remove_all(home / ".local");
    {
      const UniqueStore store(Platform().storeOpen());
      ASSERT_TRUE(store);
      Set(store.get(), {u"A", kStoreBinary, {1}});
    }
    EXPECT_TRUE(fs::is_regular_file(home / ".local/state/vatix/registry.reg"));
  }
}

TEST_F(PosixStore, UnavailableStoreIsNoStore) {
  const fs::path file = root_ / "plain-file";
  std::ofstream(file) << "x";
  struct Row {
    const char* what;
    std::function<void()> arrange;
  };
  const Row rows[] = {
      {"no home folder",
       [] {
         unsetenv("XDG_STATE_HOME");
         unsetenv("HOME");
       }},
      {"a relative home folder",
       [] {
         unsetenv("XDG_STATE_HOME");
         setenv("HOME", "home", 1);
       }},
      {"a state folder that cannot be made",
       [&] { setenv("XDG_STATE_HOME", (file / "state").c_str(), 1); }},
      {"a lock that cannot be taken",
       [&] { fs::create_directories(Folder() / "registry.reg.lock"); }},
      {"a store file that cannot be read", [&] { fs::create_directories(File()); }},
  };
  // HOME is saved because two rows change it, and it is restored after every row. XDG_STATE_HOME
  // is reset at the start of each row.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts without the state folder.
    fs::remove_all(state_);
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
    row.arrange();
    EXPECT_EQ(Platform().storeOpen(), nullptr);
    setenv("HOME", home.c_str(), 1);
  }
}

TEST_F(PosixStore, ReadOnlyFolderIsNoStore) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  {
    const UniqueStore store(Platform().storeOpen());
    Set(store.get(), {u"A", kStoreBinary, {1}});
  }
  // 0500 leaves the folder without write permission, so the store cannot be opened for changes.
  chmod(Folder().c_str(), 0500);
  EXPECT_EQ(Platform().storeOpen(), nullptr);
  chmod(Folder().c_str(), 0700);
}

TEST_F(PosixStore, SecondOpenWaitsForTheFirstToClose) {
  int ready[2];
  // The child writes one byte to the pipe once it has opened the store and set its value.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    OsStore* store = Platform().storeOpen();
    const uint8_t one = 1;
    Platform().storeSet(store, u"Child", kStoreBinary, &one, 1);
    write(ready[1], "x", 1);
    // The child holds the store 200 ms longer before closing it.
    usleep(200000);  // the parent is now blocked in its open
    Platform().storeClose(store);
    _exit(0);
  }
  // The parent closes its own write end and blocks in read until the child's byte arrives.
  close(ready[1]);
  char signal;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  close(ready[0]);
  // This open must wait for the child's close; had it not, Child would be missing.
  const UniqueStore store(Platform().storeOpen());
  ASSERT_TRUE(store);
  uint32_t type = 0, size = 0;
  EXPECT_EQ(Platform().storeQuery(store.get(), u"Child", &type, nullptr, &size), kStoreOk)
      << "the open went ahead before the child had written its value";
  int status = 0;
  // Reaps the child.
  waitpid(pid, &status, 0);
}

TEST_F(PosixStore, ConcurrentUpdatesAreNotLost) {
  constexpr int kProcesses = 4, kUpdates = 20;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      for (int i = 0; i < kUpdates; ++i) {
        OsStore* store = Platform().storeOpen();
        if (!store) _exit(1);
        uint32_t count = 0, size = 4, type = 0;
        // On the first update Count does not exist yet, so count stays 0.
        Platform().storeQuery(store, u"Count", &type, &count, &size);
        ++count;
        // The count is written as four bytes of type dword.
        Platform().storeSet(store, u"Count", kStoreDword, &count, 4);
        Platform().storeClose(store);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // 4 × 20 = 80, which fits in the low byte, so the other three bytes are 0.
  EXPECT_EQ(Values(),
            (std::vector<Value>{{u"Count", kStoreDword, {kProcesses * kUpdates, 0, 0, 0}}}));
}

TEST_F(PosixStore, NamesThatTheFileCannotHoldAreRefused) {
  const UniqueStore store(Platform().storeOpen());
  ASSERT_TRUE(store);
  const uint8_t one = 1;
  // A name with a line break is refused.
  EXPECT_NE(Platform().storeSet(store.get(), u"a\nb", kStoreBinary, &one, 1), kStoreOk);
  // This lone surrogate is refused, unlike those FromSystemBytes made in the test above.
  EXPECT_NE(Platform().storeSet(store.get(), u"a\xDC00", kStoreBinary, &one, 1), kStoreOk);
  // 16383 units are accepted and 16384 refused, which leaves room for a terminator in a 16384-unit
  // buffer like the one Values uses.
  const std::u16string longest(16383, u'x');
  EXPECT_EQ(Platform().storeSet(store.get(), longest.c_str(), kStoreBinary, &one, 1), kStoreOk);
  EXPECT_NE(Platform().storeSet(store.get(), (longest + u'x').c_str(), kStoreBinary, &one, 1),
            kStoreOk);
}

}  // namespace
}  // namespace velmora::vatix
