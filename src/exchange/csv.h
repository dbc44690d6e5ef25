#pragma once
// The plain text forms of the source files.
//
// Both: a UTF-8 byte-order mark at the start is skipped; a text of nothing
// but white space is empty (Text_Is_Empty).
//
// CSV: UTF-8, one record per line ending in LF, fields separated by ';', a
// header row first. A field holding ';' or '"', or beginning or ending with a
// space, is written in double quotes with inner quotes doubled. Empty lines
// are skipped.
//
// Species file: one block per species, lines "field: value", blocks separated
// by empty lines; lines starting with '#' are comments. Several values in one
// field (CSV or block) are separated by '|', with a space on either side when
// written.
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbered lines of a source file, without a byte-order mark before the
// first and without the CR of CR LF line ends (the other files read the same way).
std::vector<std::pair<int, std::string_view>> SourceLines(std::string_view text);

struct CsvRow {
  int Line;
  std::vector<std::string> Fields;
};

struct CsvFile {
  std::vector<CsvRow> Rows;  // header row excluded
  std::vector<std::string> Header;
  int HeaderLine = 1;  // the line taken as the header row
  std::optional<std::pair<int, std::string>> Error;  // line and message of a quoting fault
};

// The lines of SourceLines one at a time, from a text in memory or read from
// a stream as they are asked for (so a large file is never held whole); a
// last line without LF counts too.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  explicit LineReader(std::istream& in) : in_(&in) {}
  // The next line; false at the end. The line stays valid until the next call.
  bool Next(int& number, std::string_view& line);

 private:
  std::string_view text_;
  std::istream* in_ = nullptr;
  std::string buffer_;
  int number_ = 0;
};

bool TextIsEmpty(std::string_view text);
// A text of a source file as an error message quotes it: at most
// QuotedCharacters characters, then "..." where it was cut, so a field of a
// megabyte does not flood the message.
inline constexpr size_t QuotedCharacters = 60;
std::string Shortened(std::string_view text);
CsvFile ParseCsv(std::string_view text);
std::string CsvLine(const std::vector<std::string>& fields);

struct BlockField {
  int Line;
  std::string Name;
  std::string Value;  // spaces around it removed
};
struct Block {
  int Line;  // of its first field
  std::vector<BlockField> Fields;
};
struct BlockFile {
  std::vector<Block> Blocks;
  std::vector<std::pair<int, std::string>> Errors;  // lines without "name:"
};

BlockFile ParseBlocks(std::string_view text);

// The species file as it is read: each block goes to `each` as soon as it
// ends, so only one block is held at a time.
struct BlockScan {
  std::vector<std::pair<int, std::string>> Errors;  // lines without "name:"
  size_t Blocks = 0;
  bool Empty = true;  // nothing but white space (see Text_Is_Empty)
};
BlockScan ScanBlocks(LineReader& lines, const std::function<void(const Block&)>& each);

// "a | b" -> {"a", "b"}; spaces around each value removed, empty values dropped.
std::vector<std::string> SplitValues(std::string_view cell);
std::string JoinValues(const std::vector<std::string>& values);
