#include <windows.h>
// The system's cryptographic generator, as RtlGenRandom.
#include <ntsecapi.h>

#include "platform/os.h"

namespace velmora::vatix::os {

void GetUtcTime(UtcTime* out) {
  SYSTEMTIME now;
  GetSystemTime(&now);
  *out = {now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

bool RandomBytes(void* out, uint32_t size) { return RtlGenRandom(out, size) != 0; }

}  // namespace velmora::vatix::os
