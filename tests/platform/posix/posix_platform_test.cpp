// The POSIX side of the platform: Windows-style names, files that are no
// disk files, and the locale's code page.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/posix/resolve_path.h"
#include "platform/posix/utc_calendar.h"
#include "platform/utf.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own temporary folder holding Sayings/Old/Proverbs.txt, a nested
// path in mixed case for name resolution to find.
class PosixPlatform : public testing::Test {
 protected:
  void SetUp() override {
    // create_directories makes both levels in one call; the file written on the next line needs
    // its folder to exist first.
    fs::create_directories(folder_ / "Sayings" / "Old");
    std::ofstream(folder_ / "Sayings" / "Old" / "Proverbs.txt") << "x\n";
  }

  // Platform calls take UTF-16 names, so every UTF-8 test path passes through this before a call.
  std::u16string Wide(const std::string& text) { return FromUtf8(text); }

  test::TempFolder temp_;
  // Declared after temp_, and members are initialized in declaration order, so temp_ already
  // exists when its root is copied here.
  const fs::path folder_ = temp_.Root();
};

// Every spelling in the table must resolve to one string: real, the path exactly as it was created
// on disk.
TEST_F(PosixPlatform, ResolvesWindowsStyleNames) {
  const std::string real = (folder_ / "Sayings" / "Old" / "Proverbs.txt").string();
  // Upper-cases each byte of real; the cast to unsigned char keeps toupper defined for bytes above
  // 127.
  const std::string upper = [&] {
    std::string s = real;
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }();
  // The upper-case case cuts the folder prefix off the upper-cased copy and puts the real prefix
  // back, so only the components below the temporary folder change case.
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
             std::string s = real;
             // Turns each slash into a backslash, so for example "/t/Sayings" becomes "\t\Sayings"
             // and must still resolve after the Z: drive.
             for (char& c : s) c = c == '/' ? '\\' : c;
             return s;
           }(),
       "backslashes separate"},
  };
  for (const Case& c : cases) {
    // The whole resolved path is compared, so a wrong case in any component fails the case.
    EXPECT_EQ(os::ResolvePath(Wide(c.name).c_str()), real) << c.what;
  }
}

TEST_F(PosixPlatform, TrueNameIsCanonicalAndFull) {
  // Relative names below resolve against the temporary folder; the process keeps this current
  // folder after the test.
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  char16_t out[16384];
  // Resolution has to fold "." and ".." and match each component's case to disk. The false second
  // argument is the same one the case-variant test labels upper-cased.
  ASSERT_TRUE(Platform().trueName(u"SAYINGS/./old/../OLD/PROVERBS.TXT", false, out, 16384));
  // fs::canonical also resolves links above the temporary folder, so the expected name is the
  // fully resolved one that trueName has to produce.
  EXPECT_EQ(ToUtf8(out), fs::canonical(folder_ / "Sayings/Old/Proverbs.txt").string());
  ASSERT_TRUE(Platform().trueName(u"missing.txt", false, out, 16384));
  EXPECT_EQ(ToUtf8(out), fs::canonical(folder_).string() + "/missing.txt")
      << "a missing file still gets a full name";
  // A buffer of 4 units cannot hold the full name, and the call must report failure.
  EXPECT_FALSE(Platform().trueName(u"SAYINGS/OLD/PROVERBS.TXT", false, out, 4))
      << "too small a buffer";
  // A name that goes on past a file names nothing, and not that file: the
  // name as it stands then fails to open, as the system has it.
  fs::create_symlink("Sayings/Old/Proverbs.txt", folder_ / "link.txt");
  // Each name goes on past a regular file, either directly or through the link. With true as the
  // second argument, each call must fail.
  for (const char16_t* name : {u"Sayings/Old/Proverbs.txt/", u"link.txt/", u"link.txt/x"}) {
    EXPECT_FALSE(Platform().trueName(name, true, out, 16384)) << ToUtf8(name);
  }
}

TEST_F(PosixPlatform, CaseVariantsAreDecidedByTheTypedSpellingOrRefused) {
  // sayings.txt and SAYINGS.TXT differ only in letter case, which Linux allows. Only.txt has a
  // single spelling.
  for (const char* name : {"sayings.txt", "SAYINGS.TXT", "Only.txt", "link.txt"}) {
    std::ofstream(folder_ / name) << name << "\n";
  }
  // LINK.TXT is a link to Only.txt, while link.txt written above is a regular file, so the two
  // spellings name different files.
  fs::create_symlink("Only.txt", folder_ / "LINK.TXT");
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  // The trailing slash lets each row's expected name be root plus a file name.
  const std::string root = fs::canonical(folder_).string() + "/";
  // The rows: SAYINGS.TXT taken as upper-cased matches two files and gets no name. Sayings.txt as
  // typed matches no exact spelling. ONLY.TXT upper-cased finds the one Only.txt. The full
  // LINK.TXT resolves through its link to Only.txt.
  const struct {
    std::u16string name;
    bool spellingDecides;
    std::optional<std::string> trueName;
  } rows[] = {
      {u"sayings.txt", true, root + "sayings.txt"},
      {u"SAYINGS.TXT", true, root + "SAYINGS.TXT"},
      {u"SAYINGS.TXT", false, std::nullopt},
      {u"Sayings.txt", true, std::nullopt},
      {u"ONLY.TXT", false, root + "Only.txt"},
      {FromUtf8(root + "LINK.TXT"), false, root + "Only.txt"},
  };
  for (const auto& row : rows) {
    // Zeroed for each row, so a failed call cannot leave the previous row's name to be read.
    char16_t out[16384] = {};
    const bool made = Platform().trueName(row.name.c_str(), row.spellingDecides, out, 16384);
    // Mapping a failed call to nullopt lets one comparison check both the success and the name.
    EXPECT_EQ(made ? std::optional<std::string>(ToUtf8(out)) : std::nullopt, row.trueName)
        << ToUtf8(row.name) << (row.spellingDecides ? " as typed" : " upper-cased");
  }

  // openRead fills error only on failure here, so it starts at zero to make the check below
  // meaningful.
  uint32_t error = 0;
  EXPECT_EQ(Platform().openRead(u"SAYINGS.TXT", &error), nullptr) << "an ambiguous name";
  // The ambiguous name must be reported as ENOTUNIQ, the same code errorText gives its own text
  // below.
  EXPECT_EQ(error, uint32_t(ENOTUNIQ));
  // The full name spelled exactly as on disk picks one of the two case variants, so it must open.
  UniqueFile exact(Platform().openRead(Wide(root + "SAYINGS.TXT").c_str(), &error));
  EXPECT_TRUE(exact) << "a full name spelled as on disk opens";
  UniqueFile link(Platform().openRead(Wide(root + "LINK.TXT").c_str(), &error));
  EXPECT_TRUE(link) << "so does a link's, without reading its folder again";
}

TEST_F(PosixPlatform, NamesThatAreNotUtf8NameThatVeryFile) {
  // The first name's last byte before .txt is no valid UTF-8. The second file, whose text says
  // replacement, must never be taken for the first.
  std::ofstream(folder_ / "caf\xE9.txt") << "latin\n";
  std::ofstream(folder_ / "caf\xEF\xBF\xBD.txt") << "replacement\n";
  const std::string root = fs::canonical(folder_).string() + "/";
  char16_t out[16384] = {};
  // FromSystemBytes carries the odd byte into UTF-16. The upper-cased spelling still has to
  // resolve to the lower-case file.
  ASSERT_TRUE(
      Platform().trueName(FromSystemBytes(root + "CAF\xE9.TXT").c_str(), false, out, 16384));
  // ToSystemBytes has to give back the very byte that is on disk, not a replacement for it.
  EXPECT_EQ(ToSystemBytes(out), root + "caf\xE9.txt");
  uint32_t error = 0;
  UniqueFile file(Platform().openRead(out, &error));
  ASSERT_TRUE(file);
  char text[16] = {};
  uint32_t got = 0;
  // At most 15 bytes are read into the 16-byte buffer; got receives the count actually read.
  ASSERT_TRUE(Platform().readBlock(file.get(), text, sizeof text - 1, &got, &error));
  EXPECT_EQ(std::string(text, got), "latin\n");

  const std::u16string value = FromSystemBytes("caf\xE9");
  ASSERT_TRUE(Platform().setEnv(u"VATIX_NAME_TEST", value.c_str()));
  // The environment must hold the raw byte, not a UTF-8 encoding of it.
  EXPECT_STREQ(std::getenv("VATIX_NAME_TEST"), "caf\xE9");
  char16_t back[64] = {};
  // The count is 4 units: three for "caf" and one for the carried byte.
  EXPECT_EQ(Platform().getEnv(u"VATIX_NAME_TEST", back, 64), 4u);
  EXPECT_EQ(std::u16string(back), value);
  // Removes the variable at the end of the test, so the one set above does not stay in the
  // process's environment.
  Platform().setEnv(u"VATIX_NAME_TEST", nullptr);
}

TEST_F(PosixPlatform, TrueNamesInACurrentFolderOfAnyLength) {
  // Deeper than PATH_MAX, built and removed one step at a time.
  const std::string step(200, 'd');
  // 25 steps of 200 characters plus a slash each give 5025 characters below the root, more than
  // PATH_MAX's 4096 on Linux.
  constexpr int kSteps = 25;
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  for (int i = 0; i < kSteps; ++i) {
    ASSERT_EQ(mkdir(step.c_str(), 0700), 0);
    ASSERT_EQ(chdir(step.c_str()), 0);
  }
  // Created by a relative name inside the deepest folder, whose full path no single PATH_MAX
  // buffer could hold.
  std::ofstream("S.TXT") << "x\n";
  char16_t out[16384] = {};
  const bool made = Platform().trueName(u"S.TXT", false, out, 16384);
  const std::string name = ToUtf8(out);
  uint32_t error = 0;
  // Results are recorded before cleanup and checked only after it, so a failing check cannot leave
  // 25 nested folders behind.
  const bool opens = UniqueFile(Platform().openRead(out, &error)) != nullptr;
  unlink("S.TXT");
  for (int i = 0; i < kSteps; ++i) {
    ASSERT_EQ(chdir(".."), 0);
    rmdir(step.c_str());
  }
  ASSERT_TRUE(made);
  EXPECT_TRUE(opens) << "the full name opens the file, however long; error " << error;
  // The canonical root, plus 25 × 201 for each "/ddd…" step, plus 6 for "/S.TXT".
  EXPECT_EQ(name.size(), fs::canonical(folder_).string().size() + kSteps * (step.size() + 1) + 6);
  EXPECT_TRUE(name.starts_with(fs::canonical(folder_).string() + "/" + step + "/"));
  EXPECT_TRUE(name.ends_with("/" + step + "/S.TXT"));
}

TEST_F(PosixPlatform, DirectoriesDoNotOpenAndDevicesAreNoDiskFiles) {
  uint32_t error = 0;
  // A folder's name must not open, and error must be EISDIR.
  EXPECT_EQ(Platform().openRead(Wide(folder_.string()).c_str(), &error), nullptr);
  EXPECT_EQ(error, uint32_t(EISDIR));
  char16_t text[1024];
  // EISDIR must have error text.
  EXPECT_TRUE(Platform().errorText(error, text, 1024));

  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading with no writer would normally block; the assertion message requires
  // both names to open without blocking.
  for (const std::string& name : {std::string("/dev/null"), fifo}) {
    UniqueFile file(Platform().openRead(Wide(name).c_str(), &error));
    ASSERT_TRUE(file) << name << " opens without blocking";
    EXPECT_FALSE(Platform().isDiskFile(file.get())) << name;
  }
  UniqueFile regular(
      Platform().openRead(Wide((folder_ / "Sayings/Old/Proverbs.txt").string()).c_str(), &error));
  ASSERT_TRUE(regular);
  // Only the regular file counts as a disk file.
  EXPECT_TRUE(Platform().isDiskFile(regular.get()));
}

TEST_F(PosixPlatform, AttributesTellFilesFromFoldersAndDevices) {
  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = (folder_ / "socket").string();
  // A bound Unix socket leaves a socket file at socketPath, the third kind of device in the rows.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // Strictly less than sun_path, so the zeroed address keeps a terminating NUL after the copied
  // path.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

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
    ASSERT_TRUE(Platform().readAttributes(Wide(row.name).c_str(), &attributes)) << row.shows;
    EXPECT_EQ(attributes.isDevice, row.device) << row.shows;
    EXPECT_EQ(attributes.isDirectory, row.directory) << row.shows;
    EXPECT_FALSE(attributes.isVirtual) << row.shows;
    // Every kind, devices included, must report a nonzero write time.
    EXPECT_NE(attributes.lastWriteTime, 0u) << row.shows;
  }
  // Only the descriptor is closed; the socket file stays in the temporary folder.
  close(listener);
  FileAttributes attributes;
  // A name that exists in no spelling gives no attributes.
  EXPECT_FALSE(Platform().readAttributes(Wide((folder_ / "none").string()).c_str(), &attributes));
}

TEST_F(PosixPlatform, ErrorTextsAreOneLineOrNone) {
  char16_t text[1024];
  ASSERT_TRUE(Platform().errorText(ENOENT, text, 1024));
  EXPECT_EQ(ToUtf8(text), "No such file or directory");
  // 99999 is no errno value, so errorText must return false rather than a made-up text.
  EXPECT_FALSE(Platform().errorText(99999, text, 1024)) << "no text: the caller says Error %d";
  ASSERT_TRUE(Platform().errorText(ENOTUNIQ, text, 1024));
  // ENOTUNIQ gets the text of the names' own failure.
  EXPECT_EQ(ToUtf8(text), "Several files have this name, in different letter case")
      << "the names' own failure, not the system's network text";
}

// A bare name is the file of the current folder, as the host checked it,
// never a library of the same name on the loader's search path.
TEST_F(PosixPlatform, ABareLibraryNameIsTheCurrentFoldersFile) {
  // A plain text file named like the system C library, so loading anything means the loader went
  // to its search path.
  std::ofstream(folder_ / "libc.so.6") << "not a library\n";
  const fs::path before = fs::current_path();
  // The current folder is changed only around the call and restored before any check, so a failing
  // expectation cannot leave the process elsewhere.
  fs::current_path(folder_);
  OsLibrary* library = Platform().openLibrary(u"libc.so.6");
  fs::current_path(before);
  // The file is no library, so a non-null result can only be the system's own library.
  EXPECT_EQ(library, nullptr) << "the system's C library was loaded instead";
  if (library) Platform().closeLibrary(library);
}

// The calendar at moments where it turns: leap days, the ends of years and
// of a century that has no leap day.
TEST(PosixClock, UtcCalendarAgreesWithTheLibrarys) {
  // Each moment is checked field by field against gmtime_r, the C library's own UTC breakdown.
  for (const time_t moment :
       {time_t(0), time_t(951782400), time_t(1709251199), time_t(1798761599), time_t(4107542399),
        time_t(4107542400)}) {
    tm parts;
    ASSERT_NE(gmtime_r(&moment, &parts), nullptr);
    const os::UtcCalendar utc = os::UtcCalendarOf(moment);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted before comparing.
    EXPECT_EQ(utc.year, parts.tm_year + 1900) << moment;
    EXPECT_EQ(utc.month, unsigned(parts.tm_mon + 1)) << moment;
    EXPECT_EQ(utc.day, unsigned(parts.tm_mday)) << moment;
    EXPECT_EQ(utc.hour, unsigned(parts.tm_hour)) << moment;
    EXPECT_EQ(utc.minute, unsigned(parts.tm_min)) << moment;
    EXPECT_EQ(utc.second, unsigned(parts.tm_sec)) << moment;
  }
}

TEST(PosixClock, UtcTimeIsTheCalendarsOwn) {
  // Asked within one second of the system's clock, so that both agree.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const time_t before = time(nullptr);
    UtcTime now;
    Platform().getUtcTime(&now);
    // If the second changed between the two time calls, getUtcTime may have read either second, so
    // that attempt is skipped.
    if (time(nullptr) != before) continue;
    tm parts;
    ASSERT_NE(gmtime_r(&before, &parts), nullptr);
    EXPECT_EQ(now.month, parts.tm_mon + 1);
    EXPECT_EQ(now.day, parts.tm_mday);
    EXPECT_EQ(now.hour, parts.tm_hour);
    EXPECT_EQ(now.minute, parts.tm_min);
    EXPECT_EQ(now.second, parts.tm_sec);
    // Only the range is checked, since gmtime_r has no milliseconds to compare with.
    EXPECT_LT(now.millisecond, 1000);
    return;
  }
  FAIL() << "the clock moved on at every attempt";
}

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
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& c : cases) {
    // LC_ALL is set for every case, even to empty, so a value from an earlier case never decides a
    // later one. LANG stays as the last case that set it.
    setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    // Removed so that LC_CTYPE cannot supply the code set in any case.
    unsetenv("LC_CTYPE");
    // 1252 is expected whenever the locale names no Windows or IBM code page, UTF-8 included.
    EXPECT_EQ(Platform().ansiCodePage(), c.codePage) << c.what;
  }
  // Restores each variable to its saved value, or removes it if it was unset, so later tests see
  // the environment as it was.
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
