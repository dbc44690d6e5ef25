#pragma once
// The record of the printer table TX_Print ("TX_Print.dta", 105 bytes; key:
// the number right-aligned in 3, see tables.h). Shared by the printing
// subsystem and by the import and export of the printer definitions.
#include <cstddef>
#include <cstdint>

#include "db/records.h"

constexpr int PrinterCodeCount = 17;
constexpr int PrinterCodeBytes = 3;
constexpr int PrinterNameLength = 45;
// A stored code byte of 200 stands for the byte 0; a stored 0 is no byte.
constexpr uint8_t PrinterZeroByte = 200;

#pragma pack(push, 1)
struct PrinterDef {
  int32_t DeletedLink;
  int16_t Number;  // 1..999
  PString<PrinterNameLength> Name;  // stored padded with spaces to 45
  // Code c (1..17) in Codes[3 * (c - 1)] .. Codes[3 * (c - 1) + 2].
  uint8_t Codes[PrinterCodeCount * PrinterCodeBytes];
  int16_t PageLength;  // 20..100, 66 for a new printer
};
#pragma pack(pop)

static_assert(sizeof(PrinterDef) == 105);
static_assert(offsetof(PrinterDef, Number) == 4);
static_assert(offsetof(PrinterDef, Name) == 6);
static_assert(offsetof(PrinterDef, Codes) == 52);
static_assert(offsetof(PrinterDef, PageLength) == 103);
