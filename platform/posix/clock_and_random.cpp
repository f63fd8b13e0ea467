#include <sys/random.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "platform/os.h"
#include "platform/posix/utc_calendar.h"

namespace velmora::vatix::os {

// A run reads the clock once, as the plugin starts. Through the system call:
// the C library's quicker way reads pages the kernel shares with the process,
// and the first reading of each costs a page fault, more than the call.
void GetUtcTime(UtcTime* out) {
  timespec now;
  syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
  const UtcCalendar utc = UtcCalendarOf(now.tv_sec);
  *out = {uint16_t(utc.month),  uint16_t(utc.day),    uint16_t(utc.hour),
          uint16_t(utc.minute), uint16_t(utc.second), uint16_t(now.tv_nsec / 1000000)};
}

bool RandomBytes(void* out, uint32_t size) { return getrandom(out, size, 0) == ssize_t(size); }

}  // namespace velmora::vatix::os
