// How the Linux command chooses among its files and their sayings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf.h"

namespace velmora::vatix {

// Sayings by the length of their shown text before wrapping: its
// characters, the attribution and each mark counted as one.
struct LengthFilter {
  enum Kind { kAny, kShort, kLong } kind = kAny;
  uint32_t limit = 160;  // --length, as fortune's -n

  bool active() const { return kind != kAny; }
  bool Passes(std::u16string_view saying) const {
    uint32_t characters = 0;
    for (size_t i = 0; i < saying.size(); ++i) {
      // The second half of a surrogate pair is no character of its own.
      const bool secondHalf = IsLowSurrogate(saying[i]) && i > 0 && IsHighSurrogate(saying[i - 1]);
      if (!secondHalf) ++characters;
    }
    return kind == kAny || (kind == kShort) == (characters <= limit);
  }
};

// A collection's sayings, a line each as --from-fortune writes them, and
// their number (host/tools makes them; this layer cannot reach it).
using CollectionConverter = std::string (*)(std::string_view collection, uint32_t& sayings);

struct ChoiceOptions {
  bool equal = false;      // -e: every file the same odds
  bool listFiles = false;  // -f: list the files and their odds, pick nothing
  LengthFilter length;     // -s, --long, --length
  // Without one, every file is a sayings file.
  CollectionConverter convert = nullptr;
};

}  // namespace velmora::vatix
