#pragma once
// Clock and calendar of the system, replaceable by a fixed clock in tests.
#include <functional>

struct SystemTime {
  int year = 1991, month = 12, day = 21;
  int weekday = 6;  // 0 = Sunday
  int hour = 0, minute = 0, second = 0;
};

SystemTime Read_System_Time();
// Replace the system clock (tests); an empty function restores it.
void Set_Clock_Source(std::function<SystemTime()> source);
