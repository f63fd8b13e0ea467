#include <windows.h>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

OsLibrary* OpenLibrary(const char16_t* path) {
  return reinterpret_cast<OsLibrary*>(LoadLibraryW(W(path)));
}

void* FindSymbol(OsLibrary* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void CloseLibrary(OsLibrary* library) {
  if (library) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

}  // namespace velmora::vatix::os
