#pragma once
// Command 820 "Systeem informatie": record counts of the tables, the disk
// that holds the database, the kernel version and the free memory in one
// window, until a key.
#include <cstdint>
#include <string>

void SystemInformation();

// A figure of bytes as a number right-aligned in `width` and its unit,
// starting with the unit `first` (0 bytes, 1 kilobytes, ...; each 1000 times
// the one before, rounded to the nearest whole number). When the figure and
// its unit do not fit `room` cells the next larger unit is taken.
std::string SizedFigure(uint64_t bytes, int first, int width, int room);
