/*
 * Finds the folder of the running program, keeping its trailing separator.
 */
#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

bool ProgramFolder(char16_t* out, uint32_t capacity) {
  const DWORD n = GetModuleFileNameW(nullptr, W(out), capacity);
  // A result equal to capacity means the name was cut short, so the call fails rather than return
  // a wrong folder.
  if (n == 0 || n >= capacity) return false;
  DWORD cut = n;
  while (cut > 0 && out[cut - 1] != u'\\' && out[cut - 1] != u'/') --cut;
  // The cut falls just after the last separator, so C:\tools\vatix.exe becomes C:\tools\.
  out[cut] = 0;
  return true;
}

}  // namespace velmora::vatix::os
