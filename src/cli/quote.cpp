/*
 * Converts code page 437 text to UTF-8 inside single quotes.
 */
#include "cli/quote.h"

#include "platform/cp437.h"

std::string QuotedText(const std::string& cp437) {
  std::string quoted = "'";
  quoted += Cp437_To_Utf8(cp437);
  quoted += '\'';
  return quoted;
}
