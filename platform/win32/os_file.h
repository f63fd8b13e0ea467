// An open file of the platform table: a handle.
#pragma once

#include <windows.h>

namespace velmora::vatix {

struct OsFile {
  HANDLE handle;
};

// How files are opened: one that another program holds open, to write to it
// or to rename it, is read all the same, as Linux reads it.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace velmora::vatix
