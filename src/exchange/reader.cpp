// The source reader's checks of single cells and its registers.
#include "exchange/reader.h"

#include <charconv>
#include <cstdint>

#include "db/catalogue.h"
#include "exchange/cp437.h"

const std::string* SourceReader::Text(const char* file) {
  // The pointer leads into files_, which the reader holds only by reference, so the caller's map
  // must outlive it.
  const auto it = files_.find(file);
  if (it == files_.end()) {
    Fail(file, 0, "bestand ontbreekt");
    return nullptr;
  }
  if (TextIsEmpty(it->second)) {
    Fail(file, 0, "bestand is leeg");
    return nullptr;
  }
  return &it->second;
}

// refused := whether the file was refused as a whole.
std::vector<CsvRow> SourceReader::Csv(const char* file, const std::vector<std::string>& header, bool& refused) {
  // Starts as true so that each early return below counts as a refusal; once the header has
  // matched, a row with the wrong number of fields is reported and dropped without refusing the
  // file.
  refused = true;
  const std::string* text = Text(file);
  if (!text) return {};
  CsvFile csv = ParseCsv(*text);
  if (csv.Error) {
    Fail(file, csv.Error->first, csv.Error->second);
    return {};
  }
  if (csv.Header != header) {
    std::string want;
    for (const auto& h : header) want += (want.empty() ? "" : ";") + h;
    Fail(file, csv.HeaderLine, "de eerste regel moet de kopregel \"" + want + "\" zijn");
    return {};
  }
  refused = false;
  std::vector<CsvRow> rows;
  for (CsvRow& row : csv.Rows) {
    // Rows that pass have exactly as many fields as the header, so a caller can index Fields by
    // column.
    if (row.Fields.size() == header.size())
      rows.push_back(std::move(row));
    else
      Fail(file, row.Line, std::to_string(row.Fields.size()) + " velden, " +
                               std::to_string(header.size()) + " verwacht");
  }
  return rows;
}

bool SourceReader::Number(const char* file, int line, const std::string& text, long lo, long hi,
                    long& n) {
  // from_chars stops at the first character that does not fit, so end must lie at the end of the
  // text: "12a" yields 12 but is refused. A number out of range is in n already when it is
  // refused, so n counts only when the result is true.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= lo &&
      n <= hi)
    return true;
  Fail(file, line, "getal \"" + Shortened(text) + "\" is geen geheel getal van " + std::to_string(lo) +
                       " tot en met " + std::to_string(hi));
  return false;
}

bool SourceReader::Name(const char* file, int line, const std::string& text, size_t max,
                  std::string& bytes) {
  const Cp437Result r = Utf8ToCp437(text);
  if (!r.Ok) {
    Fail(file, line, "\"" + Shortened(text) + "\": " + r.Error);
    return false;
  }
  if (r.Bytes.empty()) {
    Fail(file, line, "lege naam");
    return false;
  }
  // The length is that of the converted bytes, not of the UTF-8 text: an é takes two bytes in the
  // source and one here.
  if (r.Bytes.size() > max) {
    Fail(file, line, "\"" + Shortened(text) + "\" is " + std::to_string(r.Bytes.size()) +
                         " tekens lang, het veld heeft plaats voor " + std::to_string(max));
    return false;
  }
  bytes = r.Bytes;
  return true;
}

bool SourceReader::Enter(Register& r, const char* file, int line, int number, const std::string& name) {
  // The first row with a number keeps it; a second one is not entered under its name either. The
  // same name under two numbers is accepted here, and becomes a fault only when Resolve meets a
  // reference by that name.
  if (!r.Numbers.insert(number).second) {
    Fail(file, line, "nummer " + std::to_string(number) + " komt twee keer voor");
    return false;
  }
  r.ByName[name].push_back(number);
  return true;
}

// A name, or #number, of a record of the register's table; 0 when unknown.
int SourceReader::Resolve(const Register& r, const char* file, int line, const std::string& text) {
  // Reported holds references as the source spells them, so the lookup uses text before its
  // conversion to code page 437.
  if (r.Refused || r.Reported.count(text)) return 0;
  // A lone "#" is looked up as a name. Longer texts that begin with # are never tried as names, so
  // "#5x" is unknown.
  if (text.size() > 1 && text[0] == '#') {
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), n);
    // Beyond any stored number, and no int may wrap it onto one (#4294967297 is not #1).
    if (ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= INT16_MAX &&
        r.Numbers.count(static_cast<int>(n)))
      return static_cast<int>(n);
    Fail(file, line, std::string(r.What) + " " + Shortened(text) + " is onbekend");
    return 0;
  }
  const Cp437Result bytes = Utf8ToCp437(text);
  const auto it = bytes.Ok ? r.ByName.find(bytes.Bytes) : r.ByName.end();
  if (it == r.ByName.end()) {
    Fail(file, line, std::string(r.What) + " \"" + Shortened(text) + "\" is onbekend");
    return 0;
  }
  if (it->second.size() > 1) {
    Fail(file, line, std::string(r.What) + " \"" + Shortened(text) +
                         "\" komt meer dan eens voor; verwijs ernaar als #nummer");
    return 0;
  }
  return it->second.front();
}

// A bad name does not stop the loop, so one pass reports the faults of the whole cell. Names are
// added to set without clearing it: a country already in it counts as named twice, and so does one
// given once by name and once as #number.
bool SourceReader::Countries(const char* file, int line, const std::string& cell, CountrySet& set) {
  bool ok = true;
  for (const std::string& name : SplitValues(cell)) {
    const int n = Resolve(countries_, file, line, name);
    if (n == 0)
      ok = false;
    else if (InCountrySet(set, n))
      Fail(file, line, "land \"" + Shortened(name) + "\" twee keer genoemd"), ok = false;
    else
      AddToCountrySet(set, n);
  }
  return ok;
}
