#include "host/session/typed_spelling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::vatix {
namespace {

// The spelling the name had before the plugin upper-cased it: as typed;
// as given when nothing typed holds it (it was never upper-cased); none
// when typed spells it more than one way.
TEST(TypedSpellingTest, TheNameAsAWordOfTheTypedLine) {
  const struct {
    const char16_t* name;
    const char16_t* typed;
    std::optional<std::u16string> spelling;
    const char* shows;
  } rows[] = {
      {u"A.TXT", u"a.txt", u"a.txt", "the whole line"},
      {u"A.TXT", u"/N:0 a.txt /Q", u"a.txt", "between switches"},
      {u"A.TXT", u"\"a.txt\"", u"a.txt", "quoted"},
      {u"LIST", u"@list", u"list", "a list file's name after its @"},
      {u"A.TXT", u"echo %@vatix[a.txt,2]", u"a.txt", "a function's argument"},
      {u"Z:/WORK/A.TXT", u"Z:/work/a.txt", u"Z:/work/a.txt", "a path"},
      {u"Z:/WORK/A.TXT", u"VATIX /work/a.txt", u"Z:/work/a.txt", "a path handed in drive form"},
      {u"A.TXT", u"a.txt a.txt", u"a.txt", "the same spelling twice"},
      {u"A.TXT", u"a.txt A.txt", std::nullopt, "two spellings: none is known"},
      {u"A.TXT", u"@a.txt.lst", u"A.TXT", "inside a list file's longer name: as given"},
      {u"A.TXT", u"echo a.txt: %@vatix[%F%]", u"A.TXT", "a longer word of other text: as given"},
      {u"A.TXT", u"xa.txt", u"A.TXT", "the end of a longer word: as given"},
      {u"A.TXT", u"-l0", u"A.TXT", "a name from elsewhere (VATIX, a list's line): as given"},
      {u"A.TXT", u"@a.txt.lst A.TXT", u"A.TXT", "a word of its own beside a longer one"},
      {u"", u"a.txt", u"", "no name"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TypedSpelling(row.name, row.typed), row.spelling) << row.shows;
  }
}

}  // namespace
}  // namespace velmora::vatix
