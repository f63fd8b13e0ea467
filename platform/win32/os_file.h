// An open file of the platform table: a handle.
#pragma once

#include <windows.h>

namespace velmora::vatix {

struct OsFile {
  HANDLE handle;
};

}  // namespace velmora::vatix
