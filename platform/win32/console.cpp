/*
 * Wraps the Windows standard handles: it picks one, tells consoles and pipes apart, measures the
 * console, writes bytes or UTF-16 text, and reads one line. ReadLine reads a console in UTF-16
 * units and reads anything else as bytes decoded from UTF-8.
 */
#include <windows.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

void* StdHandle(StdStream which) {
  switch (which) {
    case StdStream::kInput:
      return GetStdHandle(STD_INPUT_HANDLE);
    case StdStream::kOutput:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    // Any value other than input or output falls through to standard error.
    case StdStream::kError:
      break;
  }
  return GetStdHandle(STD_ERROR_HANDLE);
}

bool IsConsole(void* handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

bool IsPipe(void* handle) { return GetFileType(handle) == FILE_TYPE_PIPE; }

int ConsoleWidth() {
  // CONOUT$ reaches the console itself even when standard output is redirected.
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  const BOOL ok = GetConsoleScreenBufferInfo(console, &info);
  CloseHandle(console);
  // dwSize.X is the width of the screen buffer; 0 means the width is unknown.
  return ok ? info.dwSize.X : 0;
}

bool WriteBytes(void* handle, const void* bytes, size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    DWORD written = 0;
    // Each call writes at most 256 MiB, which keeps the count within a DWORD.
    const DWORD chunk = size > 0x10000000 ? 0x10000000 : DWORD(size);
    if (!WriteFile(handle, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    size -= written;
  }
  return true;
}

bool WriteConsoleText(void* handle, const char16_t* text, size_t length) {
  DWORD written = 0;
  return WriteConsoleW(handle, W(text), DWORD(length), &written, nullptr) != 0;
}

bool ReadLine(void* handle, char16_t* out, uint32_t capacity, size_t* length) {
  std::u16string line;
  bool any = false;
  if (IsConsole(handle)) {
    wchar_t c;
    DWORD got = 0;
    // Up to capacity + 1 units can be read, so a *length above capacity - 1 tells the caller that
    // Copy16 cut the line.
    while (line.size() <= capacity && ReadConsoleW(handle, &c, 1, &got, nullptr) && got == 1) {
      any = true;
      if (c == L'\n') break;
      line += char16_t(c);
    }
  } else {
    // Byte by byte, so that nothing after the line is taken from the input.
    std::string bytes;
    char c;
    DWORD got = 0;
    while (bytes.size() < kMostLineBytesPerUnit * size_t(capacity) &&
           ReadFile(handle, &c, 1, &got, nullptr) && got == 1) {
      any = true;
      if (c == '\n') break;
      bytes += c;
    }
    line = FromUtf8(bytes);
  }
  if (!any) return false;
  // A CR LF ending leaves its CR before the LF that stopped the read, and the CR is dropped here.
  if (!line.empty() && line.back() == u'\r') line.pop_back();
  *length = line.size();
  Copy16(out, capacity, line);
  return true;
}

}  // namespace velmora::vatix::os
