#include <dlfcn.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

// A library stays mapped until the process ends, however often it is
// closed: a program loads its plugin for its whole life, and unmapping it
// at the end cost more than the rest of a short pick's exit.
OsLibrary* OpenLibrary(const char16_t* path) {
  // A bare name is the file of the current folder, as every other name is
  // taken, not one the loader finds on its search path.
  std::string name = ToSystemBytes(path);
  if (name.find('/') == std::string::npos) name.insert(0, "./");
  return static_cast<OsLibrary*>(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
}

void* FindSymbol(OsLibrary* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(OsLibrary* library) {
  if (library) dlclose(library);
}

}  // namespace velmora::vatix::os
