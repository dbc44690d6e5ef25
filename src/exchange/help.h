#pragma once
// The help texts of the screens as a source file (data/helpteksten.txt), and
// the help table "helptxt" built from it.
//
// The file is UTF-8 with LF line ends. A screen's text starts with a header
// line "[n] title" (n its Help_Context number, 1..999; the title is for the
// reader and is not stored), followed by one line per text line: "| " and
// the text, or "|" alone for an empty line. Texts are at most 60 characters
// of code page 437, at most 15 lines a screen. Empty lines between screens
// and lines starting with '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/source.h"
#include "db/helplines.h"

inline constexpr const char* HelpTextsFile = "helpteksten.txt";

// Lines in key order (context, then line); Text padded with spaces to 60.
std::vector<SourceError> ReadHelpSource(std::string_view text, std::vector<HelpLineRec>& lines);
// The canonical file for these lines, in any order. Lines the file cannot
// hold (numbers out of range) are left out, and missing line numbers within
// a screen are written as empty lines; both are described in `faults`.
std::string WriteHelpSource(std::vector<HelpLineRec> lines, std::vector<std::string>& faults);

// Makes the help table in the current directory anew with these lines.
// Engine failures take the fatal-error path like every table access.
void StoreHelpLines(const std::vector<HelpLineRec>& lines);
// The data and index file of the help table.
std::vector<std::string> HelpTableFiles();
