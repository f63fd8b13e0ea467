#include <dlfcn.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

OsLibrary* OpenLibrary(const char16_t* path) {
  return static_cast<OsLibrary*>(dlopen(ToSystemBytes(path).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* FindSymbol(OsLibrary* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(OsLibrary* library) {
  if (library) dlclose(library);
}

}  // namespace velmora::vatix::os
