/*
 * Turns an OutputTable into aligned text, CSV or JSON on a stream. WriteOutput picks the writer;
 * the table and CSV writers flatten cells through text_of, while the JSON writer keeps numbers,
 * booleans and lists typed through json_value. Cells are matched to columns by index alone, so a
 * row must hold one cell for each column, in column order. Nothing is kept between calls.
 */
#include "cli/output.h"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

namespace {

std::string joined(const std::vector<std::string>& list, const std::string& separator) {
  std::string s;
  for (size_t i = 0; i < list.size(); ++i) s += (i ? separator : "") + list[i];
  return s;
}

// The marker changes only a yes/no cell. The last line relies on a list being the one alternative
// left; a type added to OutputCell needs its own branch, or std::get throws here.
std::string text_of(const OutputCell& cell, const std::string& separator, bool marker = false) {
  if (const auto* s = std::get_if<std::string>(&cell)) return *s;
  if (const auto* n = std::get_if<int64_t>(&cell)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&cell)) return marker ? (*b ? "*" : "") : (*b ? "ja" : "nee");
  return joined(std::get<std::vector<std::string>>(cell), separator);
}

// Characters on screen: UTF-8 continuation bytes take no place.
size_t width(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The lines of a table cell, wrapped at spaces when it is wider than `wrap`.
std::vector<std::string> cell_lines(const std::string& text, int wrap) {
  // A text that fits is returned as it is, so an empty cell still gives one line.
  if (wrap <= 0 || width(text) <= static_cast<size_t>(wrap)) return {text};
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(start, space - start);
    // The 1 is the joining space: at wrap 10, "abcd efgh" takes 9, and adding "ij" would make 12,
    // so "ij" starts a new line. A single word wider than the wrap is not cut and widens its
    // column.
    if (!line.empty() && width(line) + 1 + width(word) > static_cast<size_t>(wrap)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The lines of every cell of a row.
std::vector<std::vector<std::string>> row_lines(const OutputTable& t, const std::vector<OutputCell>& row) {
  std::vector<std::vector<std::string>> lines;
  for (size_t c = 0; c < t.Columns.size(); ++c)
    lines.push_back(cell_lines(text_of(row[c], ", ", t.Columns[c].Marker), t.Columns[c].WrapWidth));
  return lines;
}

// Two passes over the rows, the first for the column widths, so that the
// cells of a long answer are never all held as lines at once.
void write_table(const OutputTable& t, std::ostream& out) {
  const size_t columns = t.Columns.size();
  std::vector<size_t> widths(columns);
  // Starting from the headers keeps a column at least as wide as its heading, even without rows.
  for (size_t c = 0; c < columns; ++c) widths[c] = width(t.Columns[c].Header);
  for (const auto& row : t.Rows) {
    const auto lines = row_lines(t, row);
    for (size_t c = 0; c < columns; ++c)
      for (const std::string& line : lines[c]) widths[c] = std::max(widths[c], width(line));
  }
  auto write_line = [&](const std::vector<std::string>& texts) {
    std::string line;
    for (size_t c = 0; c < columns; ++c) {
      line += texts[c];
      // The subtraction is unsigned; it can't wrap round because the first pass measured the same
      // lines.
      if (c + 1 < columns) line += std::string(widths[c] - width(texts[c]) + 2, ' ');
    }
    // For a line of blanks only, find_last_not_of gives npos, which plus 1 is 0, so the whole line
    // is erased.
    out << line.erase(line.find_last_not_of(' ') + 1) << '\n';
  };
  std::vector<std::string> headers, rules;
  for (size_t c = 0; c < columns; ++c) {
    headers.push_back(t.Columns[c].Header);
    rules.push_back(std::string(widths[c], '-'));
  }
  write_line(headers);
  write_line(rules);
  for (const auto& cells : t.Rows) {
    const auto row = row_lines(t, cells);
    // The tallest cell sets the height; shorter cells are filled up with empty texts to keep the
    // columns aligned.
    size_t height = 0;
    for (const auto& lines : row) height = std::max(height, lines.size());
    for (size_t l = 0; l < height; ++l) {
      std::vector<std::string> texts;
      for (const auto& lines : row) texts.push_back(l < lines.size() ? lines[l] : "");
      write_line(texts);
    }
  }
}

std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  // A quote inside a quoted field is doubled: a"b becomes "a""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

void write_csv(const OutputTable& t, std::ostream& out) {
  auto write_record = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << csv_field(fields[i]);
    out << "\r\n";
  };
  std::vector<std::string> headers;
  for (const OutputColumn& c : t.Columns) headers.push_back(c.Header);
  write_record(headers);
  for (const auto& row : t.Rows) {
    std::vector<std::string> fields;
    for (size_t c = 0; c < row.size(); ++c) fields.push_back(text_of(row[c], "; ", t.Columns[c].Marker));
    write_record(fields);
  }
}

nlohmann::ordered_json json_value(const OutputCell& cell) {
  if (const auto* s = std::get_if<std::string>(&cell)) return *s;
  if (const auto* n = std::get_if<int64_t>(&cell)) return *n;
  if (const auto* b = std::get_if<bool>(&cell)) return *b;
  return std::get<std::vector<std::string>>(cell);
}

// One object per row, a row on a line; members in column order.
void write_json(const OutputTable& t, std::ostream& out) {
  out << "[";
  for (size_t r = 0; r < t.Rows.size(); ++r) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    // Keys must differ between columns, since a repeated key overwrites the earlier value.
    for (size_t c = 0; c < t.Columns.size(); ++c) row[t.Columns[c].Key] = json_value(t.Rows[r][c]);
    // The replace handler puts U+FFFD for invalid UTF-8, where the default would throw halfway
    // through the array.
    out << (r ? ",\n " : "\n ") << row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  out << (t.Rows.empty() ? "]\n" : "\n]\n");
}

}  // namespace

void WriteOutput(const OutputTable& table, OutputFormat format, std::ostream& out) {
  switch (format) {
    case OutputFormat::Table: return write_table(table, out);
    case OutputFormat::Csv: return write_csv(table, out);
    case OutputFormat::Json: return write_json(table, out);
  }
}
