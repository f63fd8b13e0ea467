// The POSIX side of the platform: Windows-style names, files that are no
// disk files, and the locale's code page.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/utf.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

namespace fs = std::filesystem;

// folder_ may be initialised from temp_ because temp_ is declared first, and members initialise in
// declaration order. SetUp gives every test the file Sayings/Old/Proverbs.txt.
class PosixPlatform : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "Sayings" / "Old");
    std::ofstream(folder_ / "Sayings" / "Old" / "Proverbs.txt") << "x\n";
  }

  // Converts the UTF-8 test paths to the UTF-16 that the platform calls take.
  std::u16string Wide(const std::string& text) { return FromUtf8(text); }

  test::TempFolder temp_;
  const fs::path folder_ = temp_.Root();
};

TEST_F(PosixPlatform, ResolvesWindowsStyleNames) {
  const std::string real = (folder_ / "Sayings" / "Old" / "Proverbs.txt").string();
  const std::string upper = [&] {
    std::string s = real;
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }();
  // Every case names the same file, and ResolvePath must return the exact on-disk path for each.
  // The case-folding row keeps the folder_ prefix as it is and upper-cases only the rest, e.g.
  // Sayings/Old/Proverbs.txt becomes SAYINGS/OLD/PROVERBS.TXT.
  struct Case {
    std::string name, what;
  } cases[] = {
      {real, "an exact path"},
      {"Z:" + real, "the Z: drive is the root"},
      {"z:" + real, "in either case"},
      {"Z:" + upper.substr(folder_.string().size()).insert(0, folder_.string()),
       "components matched without regard to case"},
      {"Z:" +
           [&] {
             // Every slash becomes a backslash, the leading one included.
             std::string s = real;
             for (char& c : s) c = c == '/' ? '\\' : c;
             return s;
           }(),
       "backslashes separate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::ResolvePath(Wide(c.name).c_str()), real) << c.what;
  }
}

TEST_F(PosixPlatform, TrueNameIsCanonicalAndFull) {
  // Relative names in the trueName calls below resolve against folder_.
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  char16_t out[16384];
  // The result is compared with fs::canonical, so it must carry the disk's letter case and have
  // "." and ".." folded away.
  ASSERT_TRUE(Platform().trueName(u"SAYINGS/./old/../OLD/PROVERBS.TXT", out, 16384));
  EXPECT_EQ(ToUtf8(out), fs::canonical(folder_ / "Sayings/Old/Proverbs.txt").string());
  ASSERT_TRUE(Platform().trueName(u"missing.txt", out, 16384));
  EXPECT_EQ(ToUtf8(out), fs::canonical(folder_).string() + "/missing.txt")
      << "a missing file still gets a full name";
  // Four characters cannot hold the full name, so the call fails.
  EXPECT_FALSE(Platform().trueName(u"SAYINGS/OLD/PROVERBS.TXT", out, 4)) << "too small a buffer";
}

TEST_F(PosixPlatform, DirectoriesDoNotOpenAndDevicesAreNoDiskFiles) {
  uint32_t error = 0;
  // A folder gives nullptr with EISDIR, and errorText has a text for that code.
  EXPECT_EQ(Platform().openRead(Wide(folder_.string()).c_str(), &error), nullptr);
  EXPECT_EQ(error, uint32_t(EISDIR));
  char16_t text[1024];
  EXPECT_TRUE(Platform().errorText(error, text, 1024));

  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO with no writer is among the names, so openRead must return at once for it.
  for (const std::string& name : {std::string("/dev/null"), fifo}) {
    UniqueFile file(Platform().openRead(Wide(name).c_str(), &error));
    ASSERT_TRUE(file) << name << " opens without blocking";
    EXPECT_FALSE(Platform().isDiskFile(file.get())) << name;
  }
  UniqueFile regular(
      Platform().openRead(Wide((folder_ / "Sayings/Old/Proverbs.txt").string()).c_str(), &error));
  ASSERT_TRUE(regular);
  EXPECT_TRUE(Platform().isDiskFile(regular.get()));
}

TEST_F(PosixPlatform, AttributesTellFilesFromFoldersAndDevices) {
  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = (folder_ / "socket").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The check leaves room for a terminator; address was zero-filled, so the copied path ends in a
  // null.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // The mixed-case row shows that fileAttributes matches names without regard to case. Character
  // devices, FIFOs and sockets all count as devices, and no row is virtual.
  const struct {
    const char* shows;
    std::string name;
    bool device, directory;
  } rows[] = {
      {"an ordinary file", (folder_ / "Sayings/Old/Proverbs.txt").string(), false, false},
      {"letter case as the command writes it", (folder_ / "SAYINGS/OLD/PROVERBS.TXT").string(),
       false, false},
      {"a folder", (folder_ / "Sayings").string(), false, true},
      {"a character device", "/dev/null", true, false},
      {"a FIFO", fifo, true, false},
      {"a socket", socketPath, true, false},
  };
  for (const auto& row : rows) {
    FileAttributes attributes;
    ASSERT_TRUE(Platform().fileAttributes(Wide(row.name).c_str(), &attributes)) << row.shows;
    EXPECT_EQ(attributes.isDevice, row.device) << row.shows;
    EXPECT_EQ(attributes.isDirectory, row.directory) << row.shows;
    EXPECT_FALSE(attributes.isVirtual) << row.shows;
    EXPECT_NE(attributes.lastWriteTime, 0u) << row.shows;
  }
  close(listener);
  FileAttributes attributes;
  // A missing path makes fileAttributes return false.
  EXPECT_FALSE(Platform().fileAttributes(Wide((folder_ / "none").string()).c_str(), &attributes));
}

TEST_F(PosixPlatform, ErrorTextsAreOneLineOrNone) {
  char16_t text[1024];
  ASSERT_TRUE(Platform().errorText(ENOENT, text, 1024));
  EXPECT_EQ(ToUtf8(text), "No such file or directory");
  // An unknown code gives false rather than a made-up text.
  EXPECT_FALSE(Platform().errorText(99999, text, 1024)) << "no text: the caller says Error %d";
}

// LC_CTYPE is unset in every case, so only LC_ALL and LANG decide. A code set naming a Windows
// code page gives its number, with any @modifier ignored. Anything else, UTF-8 included, gives
// 1252.
TEST(PosixCodePage, TheLocalesCodeSetWhenItNamesACodePage) {
  struct Case {
    const char *lcAll, *lang;
    uint32_t codePage;
    const char* what;
  } cases[] = {
      {"ru_RU.CP1251", nullptr, 1251, "a Windows code page"},
      {"ru_RU.windows-1251@euro", nullptr, 1251, "the long form, with a modifier"},
      {"", "ru_RU.IBM866", 866, "LANG when LC_ALL is empty"},
      {"en_US.UTF-8", nullptr, 1252, "UTF-8 names no code page"},
      {"C", nullptr, 1252, "no code set"},
      {"de_DE.ISO-8859-1", nullptr, 1252, "another code set"},
  };
  // The variables the cases change, given back as they were.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  // The values are taken before any setenv, so the end of the test can put them back.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lcAll, 1);
    // LANG is set only in the row that names it, and later rows still carry ru_RU.IBM866. Those
    // rows expect 1252, which shows a non-empty LC_ALL wins over LANG.
    if (c.lang) setenv("LANG", c.lang, 1);
    unsetenv("LC_CTYPE");
    EXPECT_EQ(Platform().ansiCodePage(), c.codePage) << c.what;
  }
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
}

}  // namespace
}  // namespace velmora::vatix
#endif
