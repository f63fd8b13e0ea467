#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

bool TrueName(const char16_t* name, bool, char16_t* out, uint32_t capacity) {
  const DWORD n = GetFullPathNameW(W(name), capacity, W(out), nullptr);
  if (n == 0 || n >= capacity) return false;
  // The long form names the file the same way however it was written.
  const DWORD longForm = GetLongPathNameW(W(out), W(out), capacity);
  return longForm == 0 || longForm < capacity;
}

}  // namespace velmora::vatix::os
