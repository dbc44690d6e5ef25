#pragma once
// tarvelomindax-db pdf STREAM PDF [DIR]: a captured printer stream (what the
// program wrote to a file given as its printer) as an A4 PDF that looks as
// the dot-matrix printer would print it. "-" reads standard input. The
// stream is read with the codes of the printer chosen in the database in DIR,
// or with the built-in Epson codes.
#include <iosfwd>
#include <string>

int RenderPdfCommand(const std::string& stream, const std::string& pdf, const std::string& dir,
                       std::ostream& err);
