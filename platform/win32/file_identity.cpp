#include <windows.h>

#include "platform/os.h"

namespace velmora::vatix::os {

// The Windows build reads every file as a sayings file and keeps no cache
// of them: it never asks what state a file is in.
bool IdentifyName(const char16_t*, FileIdentity*, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

bool IdentifyFile(OsFile*, FileIdentity*) { return false; }

}  // namespace velmora::vatix::os
