#include <windows.h>
#include <winioctl.h>

#include "platform/os.h"
#include "platform/win32/os_file.h"
#include "platform/win32/wide.h"

namespace velmora::vatix {

namespace os {

namespace {

uint64_t Join(DWORD high, DWORD low) { return (uint64_t(high) << 32) | low; }

}  // namespace

OsFile* OpenRead(const char16_t* name, uint32_t* error) {
  const HANDLE handle = CreateFileW(W(name), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return nullptr;
  }
  return new OsFile{handle};
}

// Windows has no named pipe that a file's name leads to and that waits for
// a writer: the open is the same.
OsFile* OpenStream(const char16_t* name, uint32_t* error) { return OpenRead(name, error); }

OsFile* OpenStandardInput(uint32_t* error) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_INPUT_HANDLE), GetCurrentProcess(),
                       &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    *error = GetLastError();
    return nullptr;
  }
  return new OsFile{copy};
}

bool ReadBlock(OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error) {
  DWORD read = 0;
  // A pipe whose writer has gone is at its end.
  if (!::ReadFile(file->handle, buffer, size, &read, nullptr) &&
      GetLastError() != ERROR_BROKEN_PIPE) {
    *error = GetLastError();
    *got = 0;
    return false;
  }
  *got = read;
  return true;
}

bool SeekFile(OsFile* file, uint64_t offset) {
  LARGE_INTEGER distance;
  distance.QuadPart = LONGLONG(offset);
  return SetFilePointerEx(file->handle, distance, nullptr, FILE_BEGIN) != 0;
}

bool FindHole(OsFile* file, uint64_t from, uint64_t* start, uint64_t* end) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file->handle, &size) || from >= uint64_t(size.QuadPart)) return false;
  FILE_ALLOCATED_RANGE_BUFFER query;
  query.FileOffset.QuadPart = LONGLONG(from);
  query.Length.QuadPart = size.QuadPart - LONGLONG(from);
  // The stored range at from, if any, and the one after: the hole lies
  // between them.
  FILE_ALLOCATED_RANGE_BUFFER ranges[2];
  DWORD bytes = 0;
  if (!DeviceIoControl(file->handle, FSCTL_QUERY_ALLOCATED_RANGES, &query, sizeof query, ranges,
                       sizeof ranges, &bytes, nullptr) &&
      GetLastError() != ERROR_MORE_DATA) {
    return false;  // not a sparse file's volume, or a system without the query
  }
  const DWORD count = bytes / sizeof ranges[0];
  DWORD next = 0;
  uint64_t hole = from;
  if (count > 0 && uint64_t(ranges[0].FileOffset.QuadPart) <= from) {
    hole = uint64_t(ranges[0].FileOffset.QuadPart + ranges[0].Length.QuadPart);
    next = 1;
  }
  if (hole >= uint64_t(size.QuadPart)) return false;
  *start = hole;
  *end = next < count ? uint64_t(ranges[next].FileOffset.QuadPart) : uint64_t(size.QuadPart);
  return true;
}

bool IsDiskFile(OsFile* file) { return GetFileType(file->handle) == FILE_TYPE_DISK; }

bool FileSize(OsFile* file, uint64_t* size) {
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(file->handle, &bytes)) return false;
  *size = uint64_t(bytes.QuadPart);
  return true;
}

void CloseFile(OsFile* file) {
  if (!file) return;
  CloseHandle(file->handle);
  delete file;
}

bool ReadAttributes(const char16_t* name, FileAttributes* out) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(W(name), GetFileExInfoStandard, &data)) return false;
  out->isDevice = data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE;
  out->isDirectory = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  out->isVirtual = data.dwFileAttributes & FILE_ATTRIBUTE_VIRTUAL;
  out->creationTime = Join(data.ftCreationTime.dwHighDateTime, data.ftCreationTime.dwLowDateTime);
  out->lastWriteTime =
      Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  out->size = Join(data.nFileSizeHigh, data.nFileSizeLow);
  return true;
}

// Windows matches names without regard to case: every spelling is the file's.
bool ExistsAsSpelled(const char16_t* name) {
  return GetFileAttributesW(W(name)) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace os
}  // namespace velmora::vatix
