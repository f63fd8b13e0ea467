// The UTC date and time of a moment, reckoned here rather than by gmtime_r,
// which first reads the time zone file that TZ names, though UTC needs none
// (and a pipe named there would block).
#pragma once

#include <time.h>

#include <chrono>

namespace velmora::vatix::os {

struct UtcCalendar {
  int year;
  unsigned month, day, hour, minute, second;
};

inline UtcCalendar UtcCalendarOf(time_t seconds) {
  using namespace std::chrono;
  const sys_seconds moment{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(moment);
  const year_month_day date(day);
  const hh_mm_ss time(moment - day);
  return {int(date.year()),
          unsigned(date.month()),
          unsigned(date.day()),
          unsigned(time.hours().count()),
          unsigned(time.minutes().count()),
          unsigned(time.seconds().count())};
}

}  // namespace velmora::vatix::os
