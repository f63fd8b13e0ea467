/*
 * Turns an in-memory fortune collection into UTF-8 lines: one Take with all its bytes, then Finish
 * to flush the last saying, with problems ignored.
 */
#include "host/tools/collection_copy.h"

#include "engine/line_offsets.h"
#include "host/cli/collection_cache.h"
#include "host/tools/fortune_converter.h"
#include "platform/utf.h"

namespace velmora::vatix {

std::string ConvertedCollection(std::string_view collection, uint32_t& sayings) {
  std::string copy;
  sayings = 0;
  FortuneConverter converter(
      [&](std::u16string_view saying) {
        const std::string line = ToUtf8(saying) + "\n";
        // A saying that would pass the byte bound is skipped, though a shorter later one may still
        // fit; reaching the count bound skips every later one.
        if (sayings == kMaxIndexedLines || copy.size() + line.size() > kMostCopyBytes) return;
        copy += line;
        ++sayings;
      },
      // What --from-fortune reports is left to it: a pick shows its sayings.
      [](FortuneProblem, uint64_t) {});
  converter.Take(collection);
  converter.Finish();
  return copy;
}

}  // namespace velmora::vatix
