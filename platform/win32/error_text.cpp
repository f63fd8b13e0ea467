/*
 * Looks up the system's message for an error code, ignoring inserts and dropping the message's own
 * line breaks.
 */
#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

bool ErrorText(uint32_t code, char16_t* out, uint32_t capacity) {
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, code, 0, W(out), capacity, nullptr);
  return n != 0;
}

}  // namespace velmora::vatix::os
