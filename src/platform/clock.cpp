/*
 * Gives the local time of the system, or the result of a replacement function while one is set.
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
  s.year = tm.tm_year + 1900;
  // tm counts months from 0, so December arrives as 11.
  s.month = tm.tm_mon + 1;
  s.day = tm.tm_mday;
  s.weekday = tm.tm_wday;
  s.hour = tm.tm_hour;
  s.minute = tm.tm_min;
  s.second = tm.tm_sec;
  return s;
}

void Set_Clock_Source(std::function<SystemTime()> s) { source = std::move(s); }
