/*
 * Builds a Dutch date text and a twelve-hour time text from the system clock, and paints the time
 * at the place and in the colours held in four shared globals. Each text takes a single clock
 * reading, so its parts belong to the same moment. The time is painted once per call, so a running
 * clock needs repeated calls of ShowClock.
 */
#include "ui/dates.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/filename.h"
#include "ui/screen.h"

uint8_t ClockColumn = 67, ClockRow = 1, ClockForeground = 15, ClockBackground = 0;

namespace {
const char* const DayNames[7] = {"Zondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag"};
const char* const MonthNames[12] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                    "Juli",    "Augustus", "September", "Oktober", "November", "December"};

// Padded by insert rather than "0" + text, which g++ 12 -O3 warns about (-Wrestrict).
std::string padded(int v, char pad) {
  std::string text = std::to_string(v);
  if (v < 10) text.insert(text.begin(), pad);
  return text;
}
std::string two_digits(int v) { return padded(v, '0'); }
}  // namespace

std::string TimeOfDayText() {
  SystemTime t = Read_System_Time();
  std::string hour, suffix;
  // Hours 13 to 23 lose 12 and are padded to two places, so 15:04:09 gives " 3:04:09 p.m.", while
  // noon stays 12.
  if (t.Hour > 12) {
    int h = t.Hour - 12;
    hour = padded(h, ' ');
    suffix = " p.m.";
  } else {
    hour = std::to_string(t.Hour);
    suffix = t.Hour == 12 ? " p.m." : " a.m.";
  }
  return hour + ":" + two_digits(t.Minute) + ":" + two_digits(t.Second) + suffix;
}

std::string DateText() {
  SystemTime t = Read_System_Time();
  // Months count from 1: (1 + 11) % 12 is 0, Januari, and (12 + 11) % 12 is 11, December.
  return std::string(DayNames[t.Weekday % 7]) + " " + std::to_string(t.Day) + " " +
         MonthNames[(t.Month + 11) % 12] + ", " + std::to_string(t.Year);
}

void ShowClock() { Put_Text(ClockColumn, ClockRow, ClockForeground, ClockBackground, TimeOfDayText()); }

bool FileExists(const std::string& name) { return File_Name_Exists(name); }

void FlushKeyboard() {
  if (Has_Backend()) Console().FlushKeys();
}

void Init_Dates() {
  ClockColumn = 67;
  ClockRow = 1;
  ClockForeground = 15;
  ClockBackground = 0;
}
