#pragma once
// The control codes in force for printing: 17 codes of at most three bytes
// and a page length. They start as the codes of an Epson-compatible
// dot-matrix printer and are replaced by those of the chosen printer.
#include <array>
#include <cstdint>
#include <string>

#include "db/printer_record.h"

// Code numbers in storage order (1..17).
namespace code {
enum : int {
  UnderlineOn = 1, UnderlineOff, BoldOn, BoldOff, LargeOn, LargeOff, CondensedOn, CondensedOff,
  EliteOn, EliteOff, ItalicOn, ItalicOff, SuperOn, SuperOff, SubOn, SubOff, FormFeed
};
}  // namespace code

struct PrinterCodeSet {
  std::array<std::string, PrinterCodeCount> Codes;  // code c in Codes[c - 1]
  int32_t PageLength = 66;

  const std::string& operator()(int c) const { return Codes[static_cast<size_t>(c - 1)]; }
};

extern PrinterCodeSet PrinterCodes;

// The built-in Epson codes, page length 66.
const PrinterCodeSet& DefaultPrinterCodes();
// The bytes of one stored code: zeros are left out, 200 becomes the byte 0.
std::string StoredCode(const uint8_t* three_bytes);
// The codes and page length of a printer definition.
PrinterCodeSet CodesOf(const PrinterDef& printer);
