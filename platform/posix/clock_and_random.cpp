#include <sys/random.h>
#include <time.h>

#include <chrono>

#include "platform/os.h"

namespace velmora::vatix::os {

void GetUtcTime(UtcTime* out) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // Reckoned here rather than by gmtime_r, which reads the time zone file
  // first, though UTC needs none.
  using namespace std::chrono;
  const sys_seconds seconds{std::chrono::seconds(now.tv_sec)};
  const sys_days day = floor<days>(seconds);
  const year_month_day date(day);
  const hh_mm_ss time(seconds - day);
  *out = {uint16_t(unsigned(date.month())), uint16_t(unsigned(date.day())),
          uint16_t(time.hours().count()),   uint16_t(time.minutes().count()),
          uint16_t(time.seconds().count()), uint16_t(now.tv_nsec / 1000000)};
}

bool RandomBytes(void* out, uint32_t size) { return getrandom(out, size, 0) == ssize_t(size); }

}  // namespace velmora::vatix::os
