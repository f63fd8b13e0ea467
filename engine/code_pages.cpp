/*
 * Maps a code page number to its table index, or -1.
 */
#include "engine/code_pages.h"

namespace velmora::vatix {

int CodePageIndex(uint32_t codePage) {
  for (int i = 0; i < kCodePageCount; ++i) {
    if (SupportedCodePages[i] == codePage) return i;
  }
  return -1;
}

}  // namespace velmora::vatix
