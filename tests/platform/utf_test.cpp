// Text to bytes and back: plugin text as UTF-8, and the system's names,
// which need not be valid UTF-8, without loss.
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::vatix {
namespace {

TEST(SystemBytes, AnyBytesComeBackUnchanged) {
  const struct {
    std::string bytes;
    const char* what;
  } rows[] = {
      {"caf\xC3\xA9.txt", "valid UTF-8"},
      {"caf\xE9.txt", "a Latin-1 byte"},
      {"\xFF\xFE\x80", "bytes that start no sequence"},
      {"\xED\xB2\x80", "an encoded surrogate"},
      {"\xC0\xAF", "an overlong form"},
      {"end\xE2\x82", "a sequence cut short"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ToSystemBytes(FromSystemBytes(row.bytes)), row.bytes) << row.what;
  }
}

TEST(SystemBytes, AnInvalidByteIsALoneSurrogateAndNoOtherName) {
  EXPECT_EQ(FromSystemBytes("caf\xE9"), u"caf\xDCE9");
  EXPECT_EQ(FromSystemBytes("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_NE(FromSystemBytes("caf\xE9"), FromSystemBytes("caf\xEF\xBF\xBD"))
      << "the replacement character is a name of its own";
}

TEST(Utf8, TextStaysStrict) {
  EXPECT_EQ(ToUtf8(u"\xDCE9"), "\xEF\xBF\xBD") << "a lone surrogate shows as U+FFFD";
  EXPECT_EQ(FromUtf8("caf\xE9"), u"caf\xFFFD");
}

}  // namespace
}  // namespace velmora::vatix
