#include "host/tools/fortune_converter.h"

#include <gtest/gtest.h>

namespace velmora::vatix {
namespace {

using Lines = std::vector<std::u16string>;

TEST(FortuneConverterTest, EachSayingBecomesOneMarkedUpLine) {
  const struct {
    const char* shows;
    Lines lines;
    Lines sayings;
  } rows[] = {
      {"one line each", {u"First.", u"%", u"Second."}, {u"First.", u"Second."}},
      {"inner line breaks, indents kept, trailing blanks dropped",
       {u"Roses are red,  ", u"\tviolets blue.", u"%"},
       {u"Roses are red,¶\tviolets blue."}},
      {"an inner blank line is an empty line", {u"a", u"", u"b"}, {u"a¶¶b"}},
      {"the attribution, indented",
       {u"Well done.", u"\t\t-- Benjamin Franklin", u"%"},
       {u"Well done.§Benjamin Franklin"}},
      {"an em dash, then blank lines", {u"Done.", u"    — Ann", u"", u"%"}, {u"Done.§Ann"}},
      {"blank lines around a saying", {u"", u"  ", u"Middle.", u"", u"%", u""}, {u"Middle."}},
      {"empty and blank sayings skipped", {u"%", u"%", u"  ", u"%", u"Only."}, {u"Only."}},
      {"a separator with blanks around it", {u"a", u" % ", u"b"}, {u"a", u"b"}},
      {"an attribution over indented lines",
       {u"Said.", u"\t\t-- Mark Twain, \"Pudd'nhead", u"\t\t   Wilson's Calendar\"", u"%"},
       {u"Said.§Mark Twain, \"Pudd'nhead Wilson's Calendar\""}},
      {"indented lines after a blank line are no attribution",
       {u"Said.", u"  -- Ann", u"", u"  [a note]"},
       {u"Said.¶  -- Ann¶¶  [a note]"}},
      {"indented lines alone are the saying", {u"Said.", u"  still"}, {u"Said.¶  still"}},
      {"a dash line alone is the saying", {u"-- Not a name"}, {u"-- Not a name"}},
      {"a rule is no attribution", {u"Text", u"-----"}, {u"Text¶-----"}},
      {"an attribution only at the end", {u"-- Ann", u"said it"}, {u"-- Ann¶said it"}},
      {"a percent sign inside a line stays", {u"100% sure", u"%%"}, {u"100% sure¶%%"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SayingsFromFortunes(row.lines), row.sayings) << row.shows;
  }
}

}  // namespace
}  // namespace velmora::vatix
