#include <windows.h>

#include <string>

#include "platform/os.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

OsLibrary* OpenLibrary(const char16_t* path) {
  // A bare name is the file of the current folder, as every other name is
  // taken, not one the loader finds on its search path.
  std::u16string name(path);
  if (name.find_first_of(u"\\/:") == std::u16string::npos) name.insert(0, u".\\");
  return reinterpret_cast<OsLibrary*>(LoadLibraryW(W(name.c_str())));
}

void* FindSymbol(OsLibrary* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void CloseLibrary(OsLibrary* library) {
  if (library) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

}  // namespace velmora::vatix::os
