#include <windows.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/os_file.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

namespace {

// The name of the file inside its own folder, and how that folder's begins.
constexpr char16_t kSavedInputName[] = u"\\input";
constexpr std::u16string_view kFolderPrefix = u"vatix-";

// A new folder below the user's temporary folder, which only the user can
// open; empty when none can be made.
std::u16string MakeFolder(DWORD* error) {
  char16_t base[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, W(base));
  if (length == 0 || length > MAX_PATH) {
    *error = GetLastError();
    return {};
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    uint32_t random = 0;
    if (!RandomBytes(&random, sizeof random)) break;
    char16_t suffix[9] = {};
    for (int i = 0; i < 8; ++i) suffix[i] = u"0123456789abcdef"[(random >> (4 * i)) & 0xF];
    const std::u16string folder = std::u16string(base) + std::u16string(kFolderPrefix) + suffix;
    if (CreateDirectoryW(W(folder.c_str()), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  *error = GetLastError();
  return {};
}

// Copies standard input to the file to, as much of it as keep lets through.
bool CopyInput(HANDLE to, InputKeeper keep, void* context) {
  uint8_t block[kInputReadSize];
  for (bool last = false; !last;) {
    DWORD got = 0;
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), block, sizeof block, &got, nullptr)) {
      // The writer's end of a pipe closing is the end of the input.
      return GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (got == 0) return true;
    const DWORD kept = DWORD(keep(context, block, got, &last));
    DWORD written = 0;
    if (kept > 0 && (!WriteFile(to, block, kept, &written, nullptr) || written != kept)) {
      return false;
    }
  }
  return true;
}

// The copy, open to read while it stands as standard input, and the
// standard input it stands for; one per run.
HANDLE SavedCopy = INVALID_HANDLE_VALUE;
HANDLE ReplacedInput = nullptr;

}  // namespace

bool SaveStandardInput(InputKeeper keep, void* context, char16_t* out, uint32_t capacity,
                       uint32_t* error) {
  DWORD code = 0;
  const std::u16string folder = MakeFolder(&code);
  if (folder.empty()) {
    *error = code;
    return false;
  }
  const std::u16string path = folder + kSavedInputName;
  const HANDLE file = CreateFileW(W(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
  bool saved = file != INVALID_HANDLE_VALUE && CopyInput(file, keep, context);
  if (!saved) code = GetLastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (saved && path.size() >= capacity) {
    code = ERROR_FILENAME_EXCED_RANGE;
    saved = false;
  }
  // Open to read only, so that the pick can open it as well; standing as
  // standard input, IsSavedInput knows it.
  const HANDLE copy = saved ? CreateFileW(W(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                            : INVALID_HANDLE_VALUE;
  if (saved && copy == INVALID_HANDLE_VALUE) {
    code = GetLastError();
    saved = false;
  }
  if (!saved) {
    *error = code;
    DeleteFileW(W(path.c_str()));
    RemoveDirectoryW(W(folder.c_str()));
    return false;
  }
  SavedCopy = copy;
  ReplacedInput = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, copy);
  Copy16(out, capacity, path);
  return true;
}

void RemoveSavedInput(const char16_t* name) {
  if (SavedCopy != INVALID_HANDLE_VALUE) {
    SetStdHandle(STD_INPUT_HANDLE, ReplacedInput);
    CloseHandle(SavedCopy);
    SavedCopy = INVALID_HANDLE_VALUE;
  }
  const std::u16string path = name;
  DeleteFileW(W(path.c_str()));
  RemoveDirectoryW(W(path.substr(0, path.rfind(u'\\')).c_str()));
}

// The same file as standard input, named as SaveStandardInput names its
// copies; a user's file given as standard input is picked from under its
// name.
bool IsSavedInput(OsFile* file) {
  BY_HANDLE_FILE_INFORMATION opened, input;
  if (!GetFileInformationByHandle(file->handle, &opened) ||
      !GetFileInformationByHandle(GetStdHandle(STD_INPUT_HANDLE), &input) ||
      opened.dwVolumeSerialNumber != input.dwVolumeSerialNumber ||
      opened.nFileIndexHigh != input.nFileIndexHigh ||
      opened.nFileIndexLow != input.nFileIndexLow) {
    return false;
  }
  std::u16string name(32768, u'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(file->handle, W(name.data()), DWORD(name.size()), 0);
  if (length == 0 || length >= name.size()) return false;
  name.resize(length);
  const size_t fileStart = name.rfind(u'\\');
  const size_t folder = fileStart == 0 || fileStart == std::u16string::npos
                            ? std::u16string::npos
                            : name.rfind(u'\\', fileStart - 1);
  return folder != std::u16string::npos && name.substr(fileStart) == kSavedInputName &&
         name.compare(folder + 1, kFolderPrefix.size(), kFolderPrefix) == 0;
}

}  // namespace velmora::vatix::os
