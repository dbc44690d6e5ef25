#pragma once
// tarvelomindax-db pdf STREAM PDF: a captured printer stream (what the
// program wrote to a file given as its printer) as an A4 PDF that looks as
// the dot-matrix printer would print it. "-" reads standard input.
#include <iosfwd>
#include <string>

int Render_Pdf_Command(const std::string& stream, const std::string& pdf, std::ostream& err);
