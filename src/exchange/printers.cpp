/*
 * Reads printer definitions from blocks of "field: value" lines and writes them in the same form.
 * Each block is checked field by field into a cleared record, and only a block without faults is
 * added to the result. Faults are collected instead of stopping the reading, so callers must check
 * the returned errors first. Reading and writing share one table of code names, whose order fixes
 * where a code's bytes lie in the record.
 */
#include "exchange/printers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>

#include "exchange/cp437.h"
#include "exchange/csv.h"
#include "db/tables.h"
#include "text/textutil.h"

namespace {

// Position c - 1 belongs to code c and so to its place in the stored bytes. Changing the order
// would attach existing stored codes to other names.
constexpr const char* CodeFields[PrinterCodeCount] = {
    "onderstrepen aan", "onderstrepen uit", "vet aan",          "vet uit",          "groot aan",
    "groot uit",        "condensed aan",    "condensed uit",    "elite aan",        "elite uit",
    "italic aan",       "italic uit",       "bovenschrift aan", "bovenschrift uit", "onderschrift aan",
    "onderschrift uit", "formfeed"};

// The whole text must be digits, with an optional minus: "12a", " 12" and an overflowing number
// fail. A number that parses but is out of range still lands in n, so n counts only when true is
// returned.
bool whole_number(const std::string& text, long lo, long hi, long& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= lo && n <= hi;
}

// Numbers start at 1 so that 0 can mean "not a code field", which the caller uses directly as its
// condition.
int code_number(const std::string& field) {
  for (int c = 1; c <= PrinterCodeCount; ++c)
    if (field == CodeFields[c - 1]) return c;
  return 0;
}

class PrinterReader {
 public:
  std::vector<SourceError> Read(const std::string& text, std::vector<PrinterDef>& printers) {
    const BlockFile file = ParseBlocks(text);
    for (const auto& [line, message] : file.Errors) Fail(line, message);
    for (const Block& block : file.Blocks) {
      PrinterDef p;
      if (ReadBlock(block, p)) printers.push_back(p);
    }
    std::stable_sort(printers.begin(), printers.end(),
                     [](const PrinterDef& a, const PrinterDef& b) { return a.Number < b.Number; });
    return errors_;
  }

 private:
  void Fail(int line, const std::string& message) { errors_.push_back({PrintersFile, line, message}); }

  bool Number(const BlockField& f, long lo, long hi, long& n) {
    if (whole_number(f.Value, lo, hi, n)) return true;
    Fail(f.Line, f.Name + ": getal \"" + Shortened(f.Value) + "\" is geen geheel getal van " + std::to_string(lo) +
                     " tot en met " + std::to_string(hi));
    return false;
  }

  // Fills in only the bytes given; the rest keep the zeros from clearing the record. "27 71"
  // stores 27, 71, 0.
  bool Code(const BlockField& f, uint8_t* stored) {
    std::vector<std::string> bytes;
    for (size_t at = 0; at < f.Value.size();) {
      const size_t next = f.Value.find(' ', at);
      const std::string item = f.Value.substr(at, next - at);
      // Several spaces in a row give empty items, which are skipped.
      if (!item.empty()) bytes.push_back(item);
      at = next == std::string::npos ? f.Value.size() : next + 1;
    }
    // Checked before anything is stored, because the next code's bytes follow directly and a
    // longer list would run into them.
    if (bytes.size() > PrinterCodeBytes) {
      Fail(f.Line, f.Name + ": hoogstens " + std::to_string(PrinterCodeBytes) + " bytes");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < bytes.size(); ++i) {
      long b = 0;
      // Wrapping one item as a field lets the number check report it under the code's own name and
      // line.
      BlockField one{f.Line, f.Name, bytes[i]};
      if (Number(one, 0, 255, b)) stored[i] = static_cast<uint8_t>(b);
      else ok = false;
    }
    return ok;
  }

  bool ReadBlock(const Block& block, PrinterDef& p) {
    std::memset(&p, 0, sizeof p);
    // The default page length, which stays when the block has no such field.
    p.PageLength = 66;
    bool ok = true, numbered = false, named = false;
    std::set<std::string> seen;
    for (const BlockField& f : block.Fields) {
      if (!seen.insert(f.Name).second) {
        Fail(f.Line, "veld \"" + Shortened(f.Name) + "\" twee keer opgegeven");
        ok = false;
        continue;
      }
      long n = 0;
      if (f.Name == "nummer") {
        numbered = Number(f, 1, 999, n);
        // The number is claimed as soon as it is read, even if the block is refused later, so a
        // second block with it is still reported.
        if (numbered && !numbers_.insert(n).second) {
          Fail(f.Line, "nummer " + f.Value + " komt twee keer voor");
          numbered = false;
        }
        p.Number = static_cast<int16_t>(n);
        ok = ok && numbered;
      } else if (f.Name == "naam") {
        named = Name(f, p);
        ok = ok && named;
      } else if (f.Name == "paginalengte") {
        if (Number(f, 20, 100, n)) p.PageLength = static_cast<int16_t>(n);
        else ok = false;
      } else if (const int c = code_number(f.Name)) {
        // The call stands before "&& ok" so that it also runs after an earlier fault and its own
        // faults are shown. With three bytes a code, code 3 starts at byte 6.
        ok = Code(f, p.Codes + PrinterCodeBytes * (c - 1)) && ok;
      } else {
        Fail(f.Line, "veld \"" + Shortened(f.Name) + "\" is onbekend");
        ok = false;
      }
    }
    if (!numbered || !named) {
      // A missing field is reported only when nothing else was wrong; a number that was given but
      // refused already has its message.
      if (ok) Fail(block.Line, "printer zonder \"nummer\" of \"naam\"");
      return false;
    }
    return ok;
  }

  bool Name(const BlockField& f, PrinterDef& p) {
    const Cp437Result r = Utf8ToCp437(f.Value);
    if (!r.Ok) {
      Fail(f.Line, "\"" + Shortened(f.Value) + "\": " + r.Error);
      return false;
    }
    // The length is measured after conversion, in code page bytes: an "é" counts as one although
    // UTF-8 needs two.
    if (r.Bytes.empty() || r.Bytes.size() > PrinterNameLength) {
      Fail(f.Line, "de naam moet 1 tot en met " + std::to_string(PrinterNameLength) + " tekens lang zijn");
      return false;
    }
    p.Name.Set(PadRight(r.Bytes, PrinterNameLength));
    return true;
  }

  std::vector<SourceError> errors_;
  std::set<long> numbers_;
};

// Only zeros at the end are dropped: 27, 0, 0 becomes "27", but 27, 0, 71 keeps its middle zero,
// or 71 would move up a place on import. Only zeros give an empty text, and the writer then leaves
// the field out.
std::string code_text(const uint8_t* stored) {
  int n = PrinterCodeBytes;
  while (n > 0 && stored[n - 1] == 0) --n;
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? " " : "") + std::to_string(stored[i]);
  return text;
}

}  // namespace

// The number must lie in 1..PrinterCodeCount; it is not checked here.
const char* PrinterCodeField(int c) { return CodeFields[c - 1]; }

std::vector<SourceError> ReadPrinterSource(const std::string& text, std::vector<PrinterDef>& printers) {
  return PrinterReader().Read(text, printers);
}

std::string WritePrinterSource(const std::vector<PrinterDef>& printers) {
  std::string out;
  for (const PrinterDef& p : printers) {
    if (!out.empty()) out += '\n';
    out += "nummer: " + std::to_string(p.Number) + "\n";
    out += "naam: " + Cp437_To_Utf8(TrimRight(p.Name.Str())) + "\n";
    for (int c = 1; c <= PrinterCodeCount; ++c) {
      const std::string code = code_text(p.Codes + PrinterCodeBytes * (c - 1));
      if (!code.empty()) out += std::string(CodeFields[c - 1]) + ": " + code + "\n";
    }
    out += "paginalengte: " + std::to_string(p.PageLength) + "\n";
  }
  return out;
}

void StorePrinterTable(const std::vector<PrinterDef>& printers) { StoreCatalogueTable(PrinterTableDef(), printers); }

std::vector<std::string> PrinterTableFiles() { return TableFiles(PrinterTableDef()); }

