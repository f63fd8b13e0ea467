// Each formatting routine, and the whole road in its fixed order, over any
// line with any width, tab size and flags and any quote settings: every
// result stays in the line's MAX_ARG_LEN characters, terminated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/tabs_and_marks.h"
#include "format/typographic_quotes.h"
#include "format/word_wrap.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "platform/platform.h"
#include "tests/support/line_buffer.h"

namespace velmora::vatix::fuzz {
namespace {

constexpr const char16_t* kQuoteVariables[] = {u"OPENQUOTE",   u"CLOSEQUOTE", u"OPENSQUOTE",
                                               u"CLOSESQUOTE", u"APOSTROPHE", u"PRIME",
                                               u"DOUBLEPRIME", u"'OKINA"};

enum Step { kExpandTabs, kQuotes, kHide, kSetOff, kWrap, kMarks, kRoad, kSteps };

// Small values most of the time, where the routines have their cases; any
// value now and then.
int Number(FuzzInput& input) {
  const uint8_t form = input.Byte();
  if (form & 0x80) return int32_t(input.Dword());
  return int(input.Byte()) - 8;
}

bool Has(const char16_t* line, char16_t c) {
  for (const char16_t* p = line; *p; ++p) {
    if (*p == c) return true;
  }
  return false;
}

// The steps as the command takes them, each when asked for.
void Road(char16_t* line, int flags, int width, int tabSize) {
  ExpandTabs(line, tabSize, width != 0);
  if (flags & 0x100) TypographicQuotes(line);
  if (flags & 0x080) HideAttribution(line);
  if (width != 0) {
    SetOffAttribution(line, (flags & 0x100) != 0);
    WordWrap(line, width);
  }
  if (flags & 0x200) MarksToNewlines(line);
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  using namespace velmora::vatix::fuzz;
  FuzzInput input(data, size);
  const int step = input.Byte() % kSteps;
  const int width = Number(input);
  const int tabSize = Number(input);
  const int flags = int(input.Word());
  // One quote setting from the environment: a character, a code or junk.
  const uint8_t quoteChoice = input.Byte();
  const char16_t* variable = kQuoteVariables[quoteChoice & 7];
  const std::u16string setting = (quoteChoice & 0x08) ? input.Text() : std::u16string();
  Platform().setEnv(variable, (quoteChoice & 0x08) ? setting.c_str() : nullptr);

  // The line fills the buffer at most; ASan guards its exact bounds.
  test::LineBuffer line(input.Text());
  const bool hadTab = Has(line.data(), u'\t');

  switch (step) {
    case kExpandTabs: {
      const int result = ExpandTabs(line.data(), tabSize, flags & 1);
      FUZZ_CHECK(result == 0 || result == -1);
      if (result == 0 && hadTab) FUZZ_CHECK(!Has(line.data(), u'\t'));
      break;
    }
    case kQuotes:
      FUZZ_CHECK(TypographicQuotes(line.data()) == 0);
      break;
    case kHide:
      HideAttribution(line.data());
      FUZZ_CHECK(!Has(line.data(), kAttributionMark));
      break;
    case kSetOff:
      FUZZ_CHECK(SetOffAttribution(line.data(), flags & 1) == 0);
      FUZZ_CHECK(!Has(line.data(), kAttributionMark));
      break;
    case kWrap:
      FUZZ_CHECK(WordWrap(line.data(), width) == 0);
      break;
    case kMarks:
      FUZZ_CHECK(MarksToNewlines(line.data()) == 0);
      FUZZ_CHECK(!Has(line.data(), kAttributionMark) && !Has(line.data(), kLineBreakMark));
      break;
    default:
      Road(line.data(), flags, width, tabSize);
      if (flags & 0x200) {
        FUZZ_CHECK(!Has(line.data(), kAttributionMark) && !Has(line.data(), kLineBreakMark));
      }
      break;
  }
  FUZZ_CHECK(line.Length() >= 0);
  return 0;
}
