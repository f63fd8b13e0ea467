/*
 * Thin wrappers over Win32 for environment variables, the ANSI code page, the UTC clock and
 * cryptographic random bytes.
 */
#include <windows.h>
// The system's cryptographic generator, as RtlGenRandom.
#include <ntsecapi.h>

#include "platform/win32/wide.h"
#include "platform/os.h"

namespace velmora::vatix::os {

// Returns the characters copied, or the size needed when capacity is too small, and 0 when the
// variable is missing.
uint32_t GetEnv(const char16_t* name, char16_t* out, uint32_t capacity) {
  return GetEnvironmentVariableW(W(name), W(out), capacity);
}

bool SetEnv(const char16_t* name, const char16_t* value) {
  // A null value removes the variable.
  return SetEnvironmentVariableW(W(name), value ? W(value) : nullptr) != 0;
}

uint32_t AnsiCodePage() { return GetACP(); }

void GetUtcTime(UtcTime* out) {
  SYSTEMTIME now;
  // The year and weekday are dropped, and only month through milliseconds are kept.
  GetSystemTime(&now);
  *out = {now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

bool RandomBytes(void* out, uint32_t size) { return RtlGenRandom(out, size) != 0; }

}  // namespace velmora::vatix::os
