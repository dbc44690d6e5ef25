#pragma once
// Clock and calendar of the system, replaceable by a fixed clock in tests.
#include <functional>

struct SystemTime {
  int Year = 1991, Month = 12, Day = 21;
  int Weekday = 6;  // 0 = Sunday
  int Hour = 0, Minute = 0, Second = 0;
};

SystemTime Read_System_Time();
// Replace the system clock (tests); an empty function restores it.
void Set_Clock_Source(std::function<SystemTime()> source);
