// The test for little-endian UTF-16 text, with the same answers on both
// builds.
#include "platform/looks_like_utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using namespace std::string_literals;
using test::Utf16Le;

std::string Utf16Be(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += char(c >> 8);
    bytes += char(c & 0xFF);
  }
  return bytes;
}

struct TextRow {
  const char* what;
  std::string bytes;
  bool utf16;
};

TEST(LooksLikeUtf16, TellsLittleEndianUtf16FromOtherText) {
  const TextRow rows[] = {
      {"Latin UTF-16 with its mark", "\xFF\xFE"s + Utf16Le(u"To be or not to be.\r\n"), true},
      {"Latin UTF-16 without a mark", Utf16Le(u"To be or not to be.\r\nThat is it.\r\n"), true},
      {"Cyrillic UTF-16 with spaces", Utf16Le(u"Тише едешь — дальше будешь.\r\n"), true},
      {"Greek UTF-16 with its mark", "\xFF\xFE"s + Utf16Le(u"Γνῶθι σεαυτόν\r\n"), true},
      {"the mark alone", "\xFF\xFE", true},
      // Scripts without zero bytes in their letters: a first line longer
      // than 256 units without a blank, then a line end.
      {"a long Cyrillic first line", Utf16Le(std::u16string(300, u'ж') + u"\r\nда\r\n"), true},
      {"a long Greek first line", Utf16Le(std::u16string(300, u'λ') + u"\r\n"), true},
      {"a long Chinese first line", Utf16Le(std::u16string(300, u'中') + u"\r\n"), true},
      {"a long Japanese first line", Utf16Le(std::u16string(300, u'あ') + u"\r\n"), true},
      {"a long Thai first line", Utf16Le(std::u16string(300, u'ก') + u"\r\n"), true},
      {"a long Arabic first line", Utf16Le(std::u16string(300, u'ب') + u"\r\n"), true},
      // The Windows test refuses text with a NUL unit, even after the mark:
      // the mark alone tells a file's encoding.
      {"Latin UTF-16 with NUL line ends", Utf16Le(u"To be or not to be.\0That is it.\0"s), false},
      {"Latin UTF-16 with its mark and a NUL", "\xFF\xFE"s + Utf16Le(u"To be.\0Or not.\r\n"s),
       false},
      {"zeros only", std::string(64, '\0'), false},
      {"ASCII", "To be or not to be.\r\nThat is the question.\r\n", false},
      // Without a CR LF on a unit boundary, 8-bit text comes down to the
      // counts of units with a zero high and a zero low byte: here none of
      // either, and a tie is no UTF-16.
      {"ASCII with line feeds alone", "To be or not to be.\nThat is the question.\n", false},
      {"UTF-8 Latin",
       "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
       "e\r\n",
       false},
      {"UTF-8 Cyrillic",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!\r\n", false},
      {"UTF-8 with its mark", "\xEF\xBB\xBFHello, world.\r\n", false},
      {"Latin in 1252",
       "\xC7"
       "a va tr\xE8s bien, merci.\r\n\xC0 bient\xF4t\r\n",
       false},
      {"Cyrillic in 1251",
       "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?\r\n\xD5\xEE\xF0\xEE\xF8\xEE\r\n",
       false},
      {"big-endian UTF-16 with its mark", "\xFE\xFF"s + Utf16Be(u"To be or not to be.\r\n"), false},
      {"an odd number of bytes", "\xFF\xFE"s + Utf16Le(u"To be.") + "x", false},
      {"a single byte", "a", false},
      {"ASCII with a NUL byte", "hello\0world"s, false},
      {"ASCII that a statistical test takes for Chinese", "Bush hid the facts", false},
  };
  for (const TextRow& row : rows) {
    EXPECT_EQ(LooksLikeUtf16(row.bytes.data(), uint32_t(row.bytes.size())), row.utf16) << row.what;
  }
}

}  // namespace
}  // namespace velmora::vatix
