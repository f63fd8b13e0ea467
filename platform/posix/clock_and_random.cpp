#include <sys/random.h>
#include <time.h>

#include "platform/os.h"

namespace velmora::vatix::os {

void GetUtcTime(UtcTime* out) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts;
  gmtime_r(&now.tv_sec, &parts);
  *out = {uint16_t(parts.tm_mon + 1), uint16_t(parts.tm_mday), uint16_t(parts.tm_hour),
          uint16_t(parts.tm_min),     uint16_t(parts.tm_sec),  uint16_t(now.tv_nsec / 1000000)};
}

bool RandomBytes(void* out, uint32_t size) { return getrandom(out, size, 0) == ssize_t(size); }

}  // namespace velmora::vatix::os
