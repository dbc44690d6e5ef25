/*
 * Turns the help source text into table records and back. Reading goes line by line: a header sets
 * the current screen, and the text lines after it are converted to code page 437, numbered by
 * their position and collected as padded records. Faults are gathered with their line number while
 * reading goes on, so the caller must look at the returned errors before using the records.
 * Writing sorts the records and fills gaps with empty lines, because the file carries no line
 * numbers and a reader can only count.
 */
#include "exchange/help.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <set>

#include "exchange/cp437.h"
#include "exchange/csv.h"
#include "db/tables.h"
#include "text/textutil.h"

namespace {

// Titles written over each screen's text; the program itself never shows them.
const std::map<int, const char*>& screen_titles() {
  // Keyed by help context number. The titles only serve the written file: reading a header back
  // ignores what follows the bracket.
  static const std::map<int, const char*> titles = {
      {1, "Hoofdmenu"},
      {2, "Selectie op kenmerken: de criteria"},
      {3, "Criteria: groeigebieden"},
      {4, "Criteria: landen waar andere namen gebruikt worden"},
      {5, "Criteria: eigenschappen"},
      {6, "Criteria: toepassingen 1"},
      {7, "Criteria: toepassingen 2"},
      {8, "Geselecteerde houtsoorten"},
      {9, "Keuzemenu bij de geselecteerde houtsoorten"},
      {10, "Bekijken: groeigebieden en namen"},
      {11, "Bekijken: eigenschappen"},
      {12, "Bekijken: toepassingen 1"},
      {13, "Bekijken: toepassingen 2"},
      {14, "Invoeren en wijzigen van een houtsoort"},
      {15, "Selectie op namen: houtsoorten"},
      {16, "Keuzemenu bij de selectie op namen"},
      {17, "Instellingen"},
      {18, "Kleuren instellen"},
  };
  return titles;
}

// The record is cleared first so that no byte of it is left undefined, then the text is filled up
// with spaces to the fixed width.
HelpLineRec make_line(int context, int line, const std::string& bytes) {
  HelpLineRec r;
  std::memset(&r, 0, sizeof r);
  r.Context = static_cast<int16_t>(context);
  r.Line = static_cast<int16_t>(line);
  r.Text.Set(PadRight(bytes, HelpLineWidth));
  return r;
}

// Takes the number between the brackets and ignores the rest: "[12] Titel" gives 12, while "[]",
// "[x]" and "[1x]" are refused. A negative number parses here; the range is the caller's check.
bool parse_header(std::string_view s, int& context) {
  if (s.size() < 3 || s[0] != '[') return false;
  const size_t close = s.find(']');
  if (close == std::string_view::npos || close == 1) return false;
  const char* first = s.data() + 1;
  const char* last = s.data() + close;
  auto [end, ec] = std::from_chars(first, last, context);
  return ec == std::errc() && end == last;
}

class HelpReader {
 public:
  std::vector<SourceError> Read(std::string_view text, std::vector<HelpLineRec>& lines);

 private:
  std::vector<SourceError> errors_;
  // Screen numbers already met, kept for the whole file so that a repeated header is found
  // wherever it stands.
  std::set<int> seen_;
  int context_ = 0;  // 0: before the first header, or inside a refused one
  int count_ = 0;

  void Fail(int line, const std::string& message) { errors_.push_back({HelpTextsFile, line, message}); }
  void Header(int n, std::string_view s);
  void TextLine(int n, std::string_view s, std::vector<HelpLineRec>& lines);
};

// The state is reset before the header is judged, so after a refused header the context stays 0
// and its lines cannot end up under the previous screen.
void HelpReader::Header(int n, std::string_view s) {
  int context = 0;
  context_ = 0;
  count_ = 0;
  if (!parse_header(s, context) || context < 1 || context > 999) {
    Fail(n, "een scherm begint met \"[n] titel\", n een geheel getal van 1 tot en met 999");
  } else if (!seen_.insert(context).second) {
    Fail(n, "scherm " + std::to_string(context) + " komt twee keer voor");
  } else {
    context_ = context;
  }
}

void HelpReader::TextLine(int n, std::string_view s, std::vector<HelpLineRec>& lines) {
  if (s.size() > 1 && s[1] != ' ') {
    Fail(n, "een tekstregel is \"| \" met de tekst erachter, of \"|\" alleen");
    return;
  }
  // A lone "|" becomes an empty text; otherwise the bar and the one space after it are cut off and
  // further spaces stay as indentation.
  const Cp437Result r = Utf8ToCp437(s.size() > 1 ? s.substr(2) : std::string_view());
  if (!r.Ok) {
    Fail(n, r.Error);
    return;
  }
  // Trailing spaces go before the length is measured, since padding puts them back anyway; a line
  // of 58 characters and 5 spaces therefore fits.
  const std::string bytes = TrimRight(r.Bytes);
  if (bytes.size() > static_cast<size_t>(HelpLineWidth))
    Fail(n, "regel van " + std::to_string(bytes.size()) + " tekens; een helpregel heeft er ten hoogste " +
                std::to_string(HelpLineWidth));
  // The count is the stored line number, so the first line of a screen gets 1. With a limit of 15,
  // the sixteenth line is reported and not stored.
  if (++count_ > HelpMaxLines)
    Fail(n, "regel " + std::to_string(count_) + " van scherm " + std::to_string(context_) +
                "; een scherm heeft ten hoogste " + std::to_string(HelpMaxLines) + " regels");
  else lines.push_back(make_line(context_, count_, bytes));
}

std::vector<SourceError> HelpReader::Read(std::string_view text, std::vector<HelpLineRec>& lines) {
  // Set while skipping text under a refused header: that header has been reported, so its lines
  // add no faults of their own. Text before the first header is reported.
  bool after_error = false;
  for (const auto& [n, s] : SourceLines(text)) {
    if (s.empty() || s[0] == '#') continue;
    if (s[0] == '[') {
      Header(n, s);
      after_error = context_ == 0;
    } else if (s[0] == '|') {
      if (context_ != 0) TextLine(n, s, lines);
      else if (!after_error) Fail(n, "tekstregel voor de eerste \"[n] titel\"");
    } else {
      Fail(n, "een regel is \"[n] titel\", \"| tekst\", leeg of een opmerking met #");
    }
  }
  // Comparing the screen alone is enough: lines of one screen were added in rising order and a
  // stable sort keeps them so.
  std::stable_sort(lines.begin(), lines.end(), [](const HelpLineRec& a, const HelpLineRec& b) {
    const int ac = a.Context, bc = b.Context;
    return ac < bc;
  });
  return errors_;
}

const char* const kFileHeader =
    "# De helpteksten van Tarvelomindax: per scherm \"[helpnummer] titel\" en dan\n"
    "# de regels, elk als \"| tekst\" (ten hoogste 15 regels van 60 tekens).\n"
    "# F1 toont de tekst van het scherm waarin men is.\n";

}  // namespace

std::vector<SourceError> ReadHelpSource(std::string_view text, std::vector<HelpLineRec>& lines) {
  lines.clear();
  return HelpReader().Read(text, lines);
}

// The lines are taken by value because they are sorted here; the caller's order is left alone.
std::string WriteHelpSource(std::vector<HelpLineRec> lines, std::vector<std::string>& faults) {
  std::stable_sort(lines.begin(), lines.end(), [](const HelpLineRec& a, const HelpLineRec& b) {
    const int ac = a.Context, bc = b.Context, al = a.Line, bl = b.Line;
    return ac != bc ? ac < bc : al < bl;
  });
  std::string out = kFileHeader;
  int context = 0, line = 0;
  for (const HelpLineRec& r : lines) {
    const int c = r.Context, l = r.Line;
    if (c < 1 || c > 999 || l < 1 || l > HelpMaxLines) {
      faults.push_back("helpregel " + std::to_string(l) + " van scherm " + std::to_string(c) +
                       " valt buiten het bereik en is weggelaten");
      continue;
    }
    // The context starts at 0, which the range check above excludes, so the first accepted line
    // also opens a screen.
    if (c != context) {
      const auto title = screen_titles().find(c);
      out += "\n[" + std::to_string(c) + "]";
      if (title != screen_titles().end()) out += std::string(" ") + title->second;
      out += '\n';
      context = c;
      line = 0;
    }
    // After sorting, a number not above the last one written can only be a repeat.
    if (l <= line) {
      faults.push_back("scherm " + std::to_string(c) + " heeft regel " + std::to_string(l) +
                       " twee keer; de tweede is weggelaten");
      continue;
    }
    for (++line; line < l; ++line) {
      faults.push_back("scherm " + std::to_string(c) + " heeft geen regel " + std::to_string(line) +
                       "; die is leeg geschreven");
      out += "|\n";
    }
    const std::string text = Cp437_To_Utf8(TrimRight(r.Text.Str()));
    out += text.empty() ? "|\n" : "| " + text + "\n";
  }
  return out;
}

void StoreHelpLines(const std::vector<HelpLineRec>& lines) { StoreCatalogueTable(HelpTableDef(), lines); }

std::vector<std::string> HelpTableFiles() { return TableFiles(HelpTableDef()); }
