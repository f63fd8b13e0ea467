// ParseArgs over any argument text, with the command's and the function's
// flag words and any other: the table stays within its bounds and keeps its
// promises whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "parsing/parse_args.h"
#include "platform/char_class.h"
#include "tests/support/fake_host.h"

namespace velmora::vatix::fuzz {
namespace {

constexpr int kCommandFlags = kSplitOnWhiteSpace | kSplitSwitches | kUpperCase;
constexpr int kFunctionFlags = kSplitOnComma | kUpperCase;

int FlagsFor(uint8_t selector) {
  if (selector < 0x60) return kCommandFlags;
  if (selector < 0xC0) return kFunctionFlags;
  return selector & 0xBF;  // every defined bit
}

bool InBuffer(const char16_t* p, int length) {
  return p >= ArgTable.text && p + length < ArgTable.text + MAX_ARG_LEN;
}

void CheckTable(int result, int flags) {
  FUZZ_CHECK(result >= -1 && result <= kMaxTokens);
  FUZZ_CHECK(ArgTable.count >= 0 && ArgTable.count <= kMaxTokens);
  if (result < 0) {
    // An overflow: no count, but whatever was stored lies in the buffer.
    FUZZ_CHECK(ArgTable.count == 0);
    for (int k = 0; k < kMaxTokens; ++k) {
      FUZZ_CHECK(ArgTable.lengths[k] >= 0);
      if (ArgTable.lengths[k] > 0) FUZZ_CHECK(InBuffer(ArgTable.tokens[k], ArgTable.lengths[k]));
    }
    return;
  }
  FUZZ_CHECK(ArgTable.count == result);
  const char16_t* previousEnd = ArgTable.text;
  for (int k = 0; k < kMaxTokens; ++k) {
    const char16_t* token = ArgTable.tokens[k];
    const int length = ArgTable.lengths[k];
    FUZZ_CHECK(length >= 0);
    FUZZ_CHECK((token != nullptr) == (length != 0));
    if (k >= result) {
      FUZZ_CHECK(length == 0);
      continue;
    }
    if (length == 0) continue;
    FUZZ_CHECK(InBuffer(token, length));
    FUZZ_CHECK(token >= previousEnd);  // tokens never overlap
    previousEnd = token + length + 1;
    FUZZ_CHECK(token[length] == 0);
    FUZZ_CHECK(!IsSpace(token[0]) && !IsSpace(token[length - 1]));
    for (int i = 0; i < length; ++i) {
      FUZZ_CHECK(token[i] != 0);
      if (flags & kUpperCase) FUZZ_CHECK(!(token[i] >= u'a' && token[i] <= u'z'));
    }
  }
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  fuzz::FuzzInput input(data, size);
  const int flags = fuzz::FlagsFor(input.Byte());
  const std::u16string text = input.Text();
  test::ResetHost();
  const int result = ParseArgs(text.c_str(), flags);
  fuzz::CheckTable(result, flags);
  // Only an overflow speaks, and it speaks once.
  FUZZ_CHECK(test::Host().err.empty() == (result >= 0));
  FUZZ_CHECK(test::Host().out.empty());
  return 0;
}
