/*
 * Reads and writes the source texts, both CSV tables and files of "field: value" blocks.
 * LineReader underlies all the line reading, so numbering, byte-order mark and CR are handled in
 * one place. ParseCsv and TextIsEmpty get its lines through SourceLines, while ScanBlocks pulls
 * them one by one and hands over each finished block. ParseCsv stops at the first fault;
 * ScanBlocks notes faults and goes on.
 */
#include "exchange/csv.h"

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Counts tabs as white space, which trim does not.
bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Splits one CSV line; false when a quoted field is not closed properly.
bool split_csv(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  size_t i = 0;
  while (true) {
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // After the closing quote only ';' or the end of the line may follow, so "a"b is refused.
      if (i < line.size() && line[i] != ';') return false;
    } else {
      const size_t end = line.find(';', i);
      field = std::string(line.substr(i, end == std::string_view::npos ? line.npos : end - i));
      if (field.find('"') != std::string::npos) return false;
      i = end == std::string_view::npos ? line.size() : end;
    }
    fields.push_back(std::move(field));
    // A ';' at the very end does not return here: the step past it allows one more round, which
    // adds an empty field. The line a; gives two fields, a and an empty one.
    if (i >= line.size()) return true;
    ++i;  // the ';'
  }
}

}  // namespace

bool LineReader::Next(int& number, std::string_view& line) {
  if (in_) {
    if (!std::getline(*in_, buffer_)) return false;
    line = buffer_;
  } else {
    if (text_.empty()) return false;
    const size_t end = text_.find('\n');
    line = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
  }
  if (++number_ == 1 && line.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    line.remove_prefix(ByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  number = number_;
  return true;
}

std::string Shortened(std::string_view text) {
  size_t end = 0;
  // Counts characters, not bytes, so 60 two-byte letters come back whole although they take 120
  // bytes.
  for (size_t chars = 0; end < text.size() && chars < QuotedCharacters; ++chars) {
    ++end;
    // The continuation bytes of a UTF-8 sequence belong to its character.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  if (end == text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "...";
}

bool TextIsEmpty(std::string_view text) {
  for (const auto& [number, line] : SourceLines(text))
    if (!is_blank(line)) return false;
  return true;
}

CsvFile ParseCsv(std::string_view text) {
  CsvFile file;
  bool header = true;
  for (const auto& [number, line] : SourceLines(text)) {
    // Skipped lines keep their numbers, so a message points at the right line of the file. The
    // first line that is not empty becomes the header.
    if (trim(line).empty()) continue;
    std::vector<std::string> fields;
    if (!split_csv(line, fields)) {
      file.Error = std::make_pair(number, std::string("veld met verkeerd geplaatste aanhalingstekens"));
      return file;
    }
    if (header) {
      file.Header = std::move(fields);
      file.HeaderLine = number;
    } else {
      file.Rows.push_back({number, std::move(fields)});
    }
    header = false;
  }
  return file;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string& f = fields[k];
    if (k > 0) line += ';';
    const bool quote = f.find_first_of(";\"") != std::string::npos ||
                       (!f.empty() && (f.front() == ' ' || f.back() == ' '));
    if (!quote) {
      line += f;
      continue;
    }
    line += '"';
    // The field a"b is written as "a""b", which split_csv turns back into a"b.
    for (char c : f) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line + '\n';
}

BlockScan ScanBlocks(LineReader& lines, const std::function<void(const Block&)>& each) {
  BlockScan scan;
  Block block{0, {}};
  auto finish = [&] {
    // Several empty lines in a row finish nothing new, so the callback does not get an empty
    // block.
    if (block.Fields.empty()) return;
    ++scan.Blocks;
    // The same Block is emptied and reused after this call, so a callback that keeps it must copy
    // it, as ParseBlocks does.
    each(block);
    block.Fields.clear();
  };
  int number;
  std::string_view line;
  while (lines.Next(number, line)) {
    if (!is_blank(line)) scan.Empty = false;
    const std::string_view t = trim(line);
    if (t.empty()) {
      finish();
      continue;
    }
    // A comment line does not end the block it stands in.
    if (t.front() == '#') continue;
    // Splits at the first colon, so "ratio: 3:1" has the value 3:1.
    const size_t colon = t.find(':');
    if (colon == std::string_view::npos) {
      scan.Errors.emplace_back(number, "regel zonder \"veld: waarde\"");
      continue;
    }
    if (block.Fields.empty()) block.Line = number;
    block.Fields.push_back(
        {number, std::string(trim(t.substr(0, colon))), std::string(trim(t.substr(colon + 1)))});
  }
  // The last block may have no empty line after it.
  finish();
  return scan;
}

BlockFile ParseBlocks(std::string_view text) {
  BlockFile file;
  LineReader lines(text);
  file.Errors = ScanBlocks(lines, [&file](const Block& b) { file.Blocks.push_back(b); }).Errors;
  return file;
}

std::vector<std::string> SplitValues(std::string_view cell) {
  std::vector<std::string> values;
  while (true) {
    const size_t bar = cell.find('|');
    const std::string_view v = trim(cell.substr(0, bar));
    if (!v.empty()) values.emplace_back(v);
    if (bar == std::string_view::npos) return values;
    cell.remove_prefix(bar + 1);
  }
}

// A value must not hold '|' itself, since SplitValues would cut it there.
std::string JoinValues(const std::vector<std::string>& values) {
  std::string out;
  for (size_t k = 0; k < values.size(); ++k) out += (k ? " | " : "") + values[k];
  return out;
}

// The lines are views into text, which must outlive them.
std::vector<std::pair<int, std::string_view>> SourceLines(std::string_view text) {
  std::vector<std::pair<int, std::string_view>> lines;
  LineReader source(text);
  int number;
  std::string_view line;
  while (source.Next(number, line)) lines.emplace_back(number, line);
  return lines;
}
