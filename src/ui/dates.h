#pragma once
// Today's date for the status line, the running clock, the file test and the
// emptying of the type-ahead buffer.
#include <cstdint>
#include <string>

extern uint8_t ClockColumn, ClockRow, ClockForeground, ClockBackground;

std::string TimeOfDayText();
std::string DateText();
void ShowClock();
bool FileExists(const std::string& name);
void FlushKeyboard();

// The clock's default place and colours.
void Init_Dates();
