#pragma once
#include <string>

// A text or key of code page 437 bytes as the tool shows it: in single
// quotes, as UTF-8.
std::string QuotedText(const std::string& cp437);
