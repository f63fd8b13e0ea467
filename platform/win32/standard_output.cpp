#include <windows.h>

#include "platform/os.h"
#include "platform/win32/os_file.h"

namespace velmora::vatix::os {

// The same disk file, by whatever name it was opened: volume and file index.
bool IsStandardOutput(OsFile* file) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION opened, written;
  return GetFileType(file->handle) == FILE_TYPE_DISK && GetFileType(output) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(file->handle, &opened) &&
         GetFileInformationByHandle(output, &written) &&
         opened.dwVolumeSerialNumber == written.dwVolumeSerialNumber &&
         opened.nFileIndexHigh == written.nFileIndexHigh &&
         opened.nFileIndexLow == written.nFileIndexLow;
}

}  // namespace velmora::vatix::os
