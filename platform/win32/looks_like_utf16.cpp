/*
 * Leaves the guess to IsTextUnicode, which runs all of its tests when given no mask.
 */
#include <windows.h>

#include "platform/os.h"

namespace velmora::vatix::os {

bool LooksLikeUtf16(const void* bytes, uint32_t size) {
  return ::IsTextUnicode(bytes, int(size), nullptr) != 0;
}

}  // namespace velmora::vatix::os
