/*
 * Gets and sets environment variables through the wide Windows calls; a null value removes the
 * variable.
 */
#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

uint32_t GetEnv(const char16_t* name, char16_t* out, uint32_t capacity) {
  return GetEnvironmentVariableW(W(name), W(out), capacity);
}

bool SetEnv(const char16_t* name, const char16_t* value) {
  return SetEnvironmentVariableW(W(name), value ? W(value) : nullptr) != 0;
}

}  // namespace velmora::vatix::os
