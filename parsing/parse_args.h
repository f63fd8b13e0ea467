// Splitting an argument text into tokens.
#pragma once

#include <cstdint>

#include "abi/limits.h"

namespace velmora::vatix {

inline constexpr int kMaxTokens = 1024;

// Flag word bits of ParseArgs.
enum ParseFlags : int {
  kSplitOnWhiteSpace = 0x01,
  kSplitOnComma = 0x02,
  kSplitSwitches = 0x04,
  kQuoteAfterSwitchIsColon = 0x08,
  kEqualsSeparates = 0x10,
  kWhiteSpaceUntilText = 0x20,
  kUpperCase = 0x80,
};

struct ArgTableType {
  char16_t* tokens[kMaxTokens];
  int32_t lengths[kMaxTokens];
  int32_t count;
  char16_t text[MAX_ARG_LEN];
};

// The tokens of the last parse; a token is present when its length is not 0.
extern ArgTableType ArgTable;

// Splits text into ArgTable. Returns the token count, or -1 for a null text
// or an overflow of the text buffer (reported).
int ParseArgs(const char16_t* text, int flags);

}  // namespace velmora::vatix
