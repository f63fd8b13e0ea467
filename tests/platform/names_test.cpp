// The full names files are opened and their histories kept by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "abi/limits.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

// The system's full name for name; empty when it makes none.
std::u16string TrueName(const std::u16string& name) {
  std::u16string out(kTrueNameLength, u'\0');
  if (!Platform().trueName(name.c_str(), true, out.data(), kTrueNameLength)) return {};
  return out.c_str();
}

#ifdef _WIN32
constexpr char16_t kSeparator = u'\\';
// A full name too long to open plainly, in the one form that opens it.
std::u16string Opening(const std::u16string& longName) { return u"\\\\?\\" + longName; }
#else
constexpr char16_t kSeparator = u'/';
std::u16string Opening(const std::u16string& longName) { return longName; }
#endif

TEST(Names, ALongNameIsMadeWhole) {
  // Over a thousand characters: too long to open on either system, but a
  // name all the same, which the open then reports as it reports any.
  test::TempFolder folder;
  const std::u16string name = folder.Name(std::string(1100, 'n') + ".txt");
  EXPECT_EQ(TrueName(name), Opening(name));
  const std::u16string sub = folder.Name(std::string(150, 'd'));
  const std::u16string file(900, u'n');
  EXPECT_EQ(TrueName(sub + kSeparator + std::u16string(150, u'e') + kSeparator + u".." +
                     kSeparator + file),
            Opening(sub + kSeparator + file));
}

TEST(Names, LetterCaseIsFoldedAsWindowsFoldsIt) {
  // On Linux as on Windows, beyond ASCII too.
  test::TempFolder folder;
  const std::filesystem::path file = folder.Root() / u"\u00c9t\u00e9.txt";
  std::ofstream(file) << "saying\n";
  EXPECT_EQ(TrueName((folder.Root() / u"\u00e9T\u00c9.TXT").u16string()), file.u16string());
}

#ifdef _WIN32
TEST(Names, EachFileHasOneFormWhetherWrittenWithAPrefixOrNot) {
  test::TempFolder folder;
  const std::u16string full = folder.Write("s.txt", "saying\n");
  ASSERT_EQ(TrueName(full), full);
  const std::u16string longName = folder.Name(std::string(300, 'n'));
  struct Row {
    std::u16string given, expected;
    const char* shows;
  };
  const Row rows[] = {
      {u"\\\\?\\" + full, full, "\\\\?\\ and a drive"},
      {u"\\\\.\\" + full, full, "\\\\.\\ and a drive"},
      {u"\\\\?\\UNC\\server\\share\\s.txt", u"\\\\server\\share\\s.txt", "a share"},
      {u"\\\\?\\unc\\server\\share\\s.txt", u"\\\\server\\share\\s.txt", "any case"},
      {Opening(longName), Opening(longName), "a name too long to open without it"},
      {longName, Opening(longName), "such a name given plainly"},
      {u"\\\\.\\" + longName, Opening(longName), "such a name after \\\\.\\"},
      {u"\\\\server\\share\\" + std::u16string(300, u'n'),
       u"\\\\?\\UNC\\server\\share\\" + std::u16string(300, u'n'), "a share's long name"},
      {u"\\\\.\\CON", u"\\\\.\\CON", "a device"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(TrueName(row.given), row.expected);
  }
}
#endif

}  // namespace
}  // namespace velmora::vatix
