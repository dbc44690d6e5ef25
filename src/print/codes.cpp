/*
 * Builds sets of printer control codes, either the fixed defaults or those unpacked from a printer
 * definition. PrinterCodes starts as a copy, so replacing it leaves the defaults as they were.
 */
#include "print/codes.h"

PrinterCodeSet PrinterCodes = DefaultPrinterCodes();

const PrinterCodeSet& DefaultPrinterCodes() {
  // A code that contains a zero byte needs its length given, as a plain literal would end there.
  static const PrinterCodeSet defaults{{
      std::string("\x1B\x2D\x01", 3), std::string("\x1B\x2D\x00", 3),  // underline
      "\x1B\x47", "\x1B\x48",                                          // bold
      "\x0E", "\x14",                                                  // large (double width)
      "\x0F", "\x12",                                                  // condensed
      "\x1B\x4D", "\x1B\x50",                                          // elite
      "\x1B\x34", "\x1B\x35",                                          // italic
      "\x1B\x53\x30", "\x1B\x54",                                      // superscript
      "\x1B\x53\x31", "\x1B\x54",                                      // subscript
      "\x0C",                                                          // form feed
  }, 66};
  return defaults;
}

std::string StoredCode(const uint8_t* three_bytes) {
  std::string bytes;
  for (int i = 0; i < PrinterCodeBytes; ++i) {
    const uint8_t b = three_bytes[i];
    if (b == 0) continue;
    // Zero marks an unused place, so a real zero byte is stored as PrinterZeroByte: 27, 45, 200
    // becomes 27, 45, 0.
    bytes += static_cast<char>(b == PrinterZeroByte ? 0 : b);
  }
  return bytes;
}

PrinterCodeSet CodesOf(const PrinterDef& printer) {
  PrinterCodeSet set;
  for (int c = 1; c <= PrinterCodeCount; ++c)
    set.Codes[static_cast<size_t>(c - 1)] = StoredCode(printer.Codes + PrinterCodeBytes * (c - 1));
  set.PageLength = printer.PageLength;
  return set;
}
