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
  s.month = tm.tm_mon + 1;
  s.day = tm.tm_mday;
  s.weekday = tm.tm_wday;
  s.hour = tm.tm_hour;
  s.minute = tm.tm_min;
  s.second = tm.tm_sec;
  return s;
}

int Ms_To_Next_Second() {
  if (source) return 1000;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Just past the turn, so the clock read then shows the new second.
  return static_cast<int>(1000 - now.tv_nsec / 1000000);
}

void Set_Clock_Source(std::function<SystemTime()> s) { source = std::move(s); }
