#pragma once
// The answers of the handbook commands as a table for people (columns
// aligned), as CSV for spreadsheets (RFC 4180, a header line) or as JSON for
// scripts (an array of objects). All output is UTF-8; texts of the database
// are converted from code page 437 before they are put into a cell.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

enum class OutputFormat { Table, Csv, Json };

// A text, a whole number, a yes/no, or a list of texts (joined with ", " in
// a table, "; " in CSV, an array in JSON).
using OutputCell = std::variant<std::string, int64_t, bool, std::vector<std::string>>;

struct OutputColumn {
  std::string Header;  // the table's and the CSV's heading
  std::string Key;     // the JSON member name
  int WrapWidth = 0;   // a table cell longer than this is wrapped at spaces (0: never)
  bool Marker = false;  // a yes/no shown as "*" or nothing in a table and in CSV
};

struct OutputTable {
  std::vector<OutputColumn> Columns;
  std::vector<std::vector<OutputCell>> Rows;
};

void WriteOutput(const OutputTable& table, OutputFormat format, std::ostream& out);
