/*
 * ListFolder walks a folder with FindFirstFileW and FindNextFileW and reports each entry except .
 * and .. to visit, passing the context through. Each name is opened through Identify, so a link is
 * judged by what it leads to. Only a disk file that is not a folder counts as regular, and only a
 * regular file reports its size, volume serial and file index; other entries report 0 for these.
 */
#include <windows.h>

#include <string>

#include "platform/os.h"
#include "platform/win32/os_file.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

namespace {

uint64_t Join(DWORD high, DWORD low) { return (uint64_t(high) << 32) | low; }

// What a name leads to, links followed: the file's own identity and size.
bool Identify(const std::u16string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // An access of 0 asks only for information, so a file the user may not read can still be
  // identified.
  const HANDLE handle = CreateFileW(W(path.c_str()), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, info) != 0;
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return known && disk && !(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool ListFolder(const char16_t* folder, void (*visit)(const FolderEntry& entry, void* context),
                void* context, uint32_t* error) {
  std::u16string prefix = folder;
  // A folder named without a final separator gets a backslash, so that the search pattern and each
  // child's path join correctly.
  if (!prefix.empty() && prefix.back() != u'\\' && prefix.back() != u'/') prefix += u'\\';
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(W((prefix + u"*").c_str()), &found);
  if (search == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  do {
    // name lives only until the end of this pass, so reported.name is valid only inside visit.
    const std::u16string name = reinterpret_cast<const char16_t*>(found.cFileName);
    if (name == u"." || name == u"..") continue;
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool regular = Identify(prefix + name, &info);
    const FolderEntry reported = {
        .name = name.c_str(),
        .isRegularFile = regular,
        .isHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
        .size = regular ? Join(info.nFileSizeHigh, info.nFileSizeLow) : 0,
        .volume = regular ? info.dwVolumeSerialNumber : 0,
        .fileId = regular ? Join(info.nFileIndexHigh, info.nFileIndexLow) : 0,
    };
    visit(reported, context);
  } while (FindNextFileW(search, &found));
  // Only ERROR_NO_MORE_FILES means the whole folder was seen.
  const DWORD last = GetLastError();
  FindClose(search);
  if (last != ERROR_NO_MORE_FILES) {
    *error = last;
    return false;
  }
  return true;
}

}  // namespace velmora::vatix::os
