#include "host/session/typed_spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::vatix {
namespace {

TEST(TypedSpellingTest, TheNameAsAWordOfTheTypedLine) {
  const struct {
    const char16_t* name;
    const char16_t* typed;
    const char16_t* spelling;
    const char* shows;
  } rows[] = {
      {u"A.TXT", u"a.txt", u"a.txt", "the whole line"},
      {u"A.TXT", u"/N:0 a.txt /Q", u"a.txt", "between switches"},
      {u"A.TXT", u"\"a.txt\"", u"a.txt", "quoted"},
      {u"LIST", u"@list", u"list", "a list file's name after its @"},
      {u"A.TXT", u"echo %@vatix[a.txt,2]", u"a.txt", "a function's argument"},
      {u"Z:/WORK/A.TXT", u"Z:/work/a.txt", u"Z:/work/a.txt", "a path"},
      {u"A.TXT", u"a.txt a.txt", u"a.txt", "the same spelling twice"},
      {u"A.TXT", u"a.txt A.txt", u"", "two spellings decide nothing"},
      {u"A.TXT", u"@a.txt.lst", u"", "inside a list file's longer name"},
      {u"A.TXT", u"echo a.txt: %@vatix[%F%]", u"", "a longer word of other text"},
      {u"A.TXT", u"xa.txt", u"", "the end of a longer word"},
      {u"A.TXT", u"@a.txt.lst A.TXT", u"A.TXT", "a word of its own beside a longer one"},
      {u"", u"a.txt", u"", "no name"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TypedSpelling(row.name, row.typed), row.spelling) << row.shows;
  }
}

}  // namespace
}  // namespace velmora::vatix
