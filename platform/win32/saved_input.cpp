#include <windows.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

namespace {

// The name of the file inside its own folder.
constexpr char16_t kSavedInputName[] = u"\\input";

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
    const std::u16string folder = std::u16string(base) + u"vatix-" + suffix;
    if (CreateDirectoryW(W(folder.c_str()), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  *error = GetLastError();
  return {};
}

bool CopyAll(HANDLE from, HANDLE to) {
  char block[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, block, sizeof block, &got, nullptr)) {
      // The writer's end of a pipe closing is the end of the input.
      return GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (got == 0) return true;
    DWORD written = 0;
    if (!WriteFile(to, block, got, &written, nullptr) || written != got) return false;
  }
}

}  // namespace

bool SaveStandardInput(char16_t* out, uint32_t capacity, uint32_t* error) {
  DWORD code = 0;
  const std::u16string folder = MakeFolder(&code);
  if (folder.empty()) {
    *error = code;
    return false;
  }
  const std::u16string path = folder + kSavedInputName;
  const HANDLE file = CreateFileW(W(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
  bool saved = file != INVALID_HANDLE_VALUE && CopyAll(GetStdHandle(STD_INPUT_HANDLE), file);
  if (!saved) code = GetLastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (saved && path.size() >= capacity) {
    code = ERROR_FILENAME_EXCED_RANGE;
    saved = false;
  }
  if (!saved) {
    *error = code;
    DeleteFileW(W(path.c_str()));
    RemoveDirectoryW(W(folder.c_str()));
    return false;
  }
  Copy16(out, capacity, path);
  return true;
}

void RemoveSavedInput(const char16_t* name) {
  const std::u16string path = name;
  DeleteFileW(W(path.c_str()));
  RemoveDirectoryW(W(path.substr(0, path.rfind(u'\\')).c_str()));
}

}  // namespace velmora::vatix::os
