#pragma once
// tarvelomindax-db sheet: the data sheet of a species as the printer prints
// it, as plain text (the texts at their places, no control codes) or as a
// PDF. The printed bytes go to a file that lives in memory only, so the
// command writes nothing beside its answer.
#include <iosfwd>
#include <string>

// The sheet of the species in the buffer as UTF-8 lines.
std::string SheetText();

// The sheet of the species in the buffer printed with the built-in codes and
// made into the PDF file `pdf` (absolute). Returns its exit code.
int SheetPdf(const std::string& pdf, std::ostream& err);
