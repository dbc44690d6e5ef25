/*
 * Reads the time from the installed source function, or from the local system clock when there is
 * none.
 */
#include "platform/clock.h"

#include <ctime>

namespace {
std::function<SystemTime()> source;
}

SystemTime Read_System_Time() {
  if (source) return source();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  SystemTime s;
  // tm counts years from 1900 and months from 0.
  s.Year = tm.tm_year + 1900;
  s.Month = tm.tm_mon + 1;
  s.Day = tm.tm_mday;
  s.Weekday = tm.tm_wday;
  s.Hour = tm.tm_hour;
  s.Minute = tm.tm_min;
  s.Second = tm.tm_sec;
  return s;
}

void Set_Clock_Source(std::function<SystemTime()> s) { source = std::move(s); }
