/*
 * Runs the query, like, compare and sheet commands from argument list to exit code. The arguments
 * become a Request, whose shape is checked before any file is read; the side files are loaded
 * next, and only then is the database opened. The answer is built in memory and reaches the output
 * after the database is closed. Errors travel as CliFailure up to RunHandbookCommand, which prints
 * the message and returns its exit code.
 */
#include "cli/commands.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "table/dbtable.h"
#include "table/engine_halt.h"
#include "db/snapshot.h"
#include "cli/compare.h"
#include "cli/like.h"
#include "cli/query.h"
#include "cli/resolve.h"
#include "cli/sheet.h"
#include "cli/species.h"

namespace {

struct Request {
  std::string Command;
  std::vector<std::string> Positional;  // DIR first
  OutputFormat Format = OutputFormat::Table;
  CriteriaOptions Criteria;
  // Negative means not given, so that --near 0 still counts as given.
  int Near = -1;
  std::optional<int> Top;
  std::string Pdf;
  std::string Fields;  // --velden
};

constexpr int DefaultTop = 10;

[[noreturn]] void usage(const std::string& why) { throw CliFailure{ExitUsage, why}; }

// The whole text must be a number from 0 up that fits an int. "12x" fails because parsing stops
// before the end, "-3" because it is negative, and an empty or too large text through the error
// code.
int count_of(const std::string& option, const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0) usage("--" + option + ": geen aantal: " + text);
  return n;
}

// Options take their value as the next argument or after "="; after "--"
// every argument is a name or a number (a trade name beginning with dashes).
Request parse(const std::vector<std::string>& args) {
  Request r;
  r.Command = args[0];
  bool options = true;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") {
      options = false;
      continue;
    }
    if (!options || a.rfind("--", 0) != 0) {
      r.Positional.push_back(a);
      continue;
    }
    // Splits at the first equals sign only, so "--eigenschap=NAAM=WAARDE" gives the option
    // "eigenschap" with the value "NAAM=WAARDE".
    std::string name = a.substr(2), value;
    const size_t equals = name.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "csv" || name == "json") {
      if (inline_value) usage("--" + name + " neemt geen waarde");
      r.Format = name == "csv" ? OutputFormat::Csv : OutputFormat::Json;
      continue;
    }
    // Checked before a value is taken, so an unknown option at the end is reported as unknown and
    // not as lacking its value.
    const bool known = IsCriterionOption(name) || name == "near" || name == "top" || name == "pdf" || name == "velden";
    if (!known) usage("onbekende optie " + a);
    // The next argument is the value whatever it looks like, even when it begins with dashes; the
    // increment keeps the loop from reading it again as an argument of its own.
    if (!inline_value) {
      if (++i == args.size()) usage(a + " zonder waarde");
      value = args[i];
    }
    // A repeated --near, --top or --pdf replaces the earlier one, whereas --velden joins its
    // values with commas and criteria pile up in the order typed. The PDF path is made absolute
    // here, against the directory the tool was started in, so a later change of directory cannot
    // move it.
    if (name == "near") r.Near = count_of(name, value);
    else if (name == "top") r.Top = count_of(name, value);
    else if (name == "pdf") r.Pdf = value.empty() ? value : std::filesystem::absolute(value).string();
    else if (name == "velden") r.Fields += (r.Fields.empty() ? "" : ",") + value;
    else r.Criteria.emplace_back(name, value);
  }
  return r;
}

// The counts include the map, so compare needs 3 and like and sheet exactly 2. The code after this
// indexes Positional without looking at its size and relies on these checks.
void check_shape(const Request& r) {
  const size_t n = r.Positional.size();
  const bool query = r.Command == "query", compare = r.Command == "compare";
  if (n == 0) usage("geen map genoemd");
  if (query && n != 1) usage("query neemt alleen de map en criteria");
  if (compare && n < 3) usage("compare vraagt de map en minstens twee houtsoorten");
  if (!query && !compare && n != 2) usage(r.Command + " vraagt de map en een houtsoort");
  if (!query && (!r.Criteria.empty() || r.Near >= 0 || !r.Fields.empty()))
    usage("criteria, --near en --velden horen bij query");
  if (r.Command != "like" && r.Top) usage("--top hoort bij like");
  if (r.Command != "sheet" && !r.Pdf.empty()) usage("--pdf hoort bij sheet");
  if (r.Command == "sheet" && r.Format != OutputFormat::Table) usage("sheet kent geen --csv of --json");
}

int write_rows(const OutputTable& t, const Request& r, std::ostream& out) {
  WriteOutput(t, r.Format, out);
  return t.Rows.empty() ? ExitNothingFound : ExitFound;
}

// The regions and CITES listings beside the tables, read before the tables are opened.
HandbookExtras load_extras(const std::string& dir) {
  HandbookExtras extras;
  std::string error;
  if (!LoadHandbookExtras(std::filesystem::absolute(dir), extras, error)) throw CliFailure{ExitUsage, error};
  return extras;
}

// Takes no species: the view and the sheet text both come from the one that find_species looked up
// last, so that call must come first.
std::string sheet_with_cites(const HandbookExtras& extras) {
  const std::optional<CitesStatus> cites = CitesOf(ReadSpeciesView(), extras);
  std::string text = SheetText();
  if (cites) text += "\nCITES: " + CitesText(*cites) + "\n";
  return text;
}

void find_species(const std::string& typed, std::ostream& err) {
  if (const std::string note = FindSpecies(typed); !note.empty()) err << "let op: " << note << '\n';
}

int run(const Request& r, const HandbookExtras& extras, std::ostream& out, std::ostream& err) {
  if (r.Command == "query") {
    const QueryCriteria criteria = ResolveCriteria(r.Criteria, extras);
    const std::vector<int> fields = r.Fields.empty() ? std::vector<int>{} : ResolveFields(r.Fields);
    return write_rows(RunQuery(criteria, r.Near, fields, extras), r, out);
  }
  if (r.Command == "like") {
    find_species(r.Positional[1], err);
    return write_rows(RunLike(r.Top.value_or(DefaultTop)), r, out);
  }
  if (r.Command == "compare") {
    std::vector<SpeciesView> species;
    for (size_t i = 1; i < r.Positional.size(); ++i) {
      find_species(r.Positional[i], err);
      // Each view is read before the next lookup replaces the current species.
      species.push_back(ReadSpeciesView());
    }
    WriteOutput(RunCompare(species, extras), r.Format, out);
    return ExitFound;
  }
  find_species(r.Positional[1], err);
  if (!r.Pdf.empty()) return SheetPdf(r.Pdf, err);
  out << sheet_with_cites(extras);
  return ExitFound;
}

// The database is open (in place, or on a private copy) only while the
// answer is made; it is closed, and a copy removed, before a byte of the
// answer goes out, so a reader that stops early (| head) leaves nothing behind.
// In place an index is inspected only when the command first uses it; one
// found unsound then sends the command, its answer so far dropped, to a copy.
bool run_on_database(const Request& r, const HandbookExtras& extras, std::ostringstream& answer, std::ostream& err,
                     int& code) {
  const std::string& dir = r.Positional[0];
  DatabaseSnapshot snapshot;
  // A failure is carried out of the callback in this variable and thrown again after it, so that
  // it does not pass through RunCatchingEngineHalt as an exception and the notes are still
  // printed.
  std::optional<CliFailure> failure;
  std::ostringstream notes;  // of the run that counts
  const bool ran = RunCatchingEngineHalt(dir, err, [&] {
    try {
      if (!snapshot.Take(dir, DatabaseSnapshot::IndexCheck::AtFirstUse)) throw CliFailure{ExitUsage, snapshot.Error()};
      try {
        code = run(r, extras, answer, notes);
      } catch (const TableNeedsChange&) {
        // The second run starts from the beginning, so whatever the first one wrote must go, or
        // rows and notes would appear twice.
        answer.str("");
        notes.str("");
        if (!snapshot.TakeCopy(dir)) throw CliFailure{ExitUsage, snapshot.Error()};
        code = run(r, extras, answer, notes);
      }
    } catch (const CliFailure& f) {
      failure = f;
    }
  });
  err << notes.view();
  if (failure) throw *failure;
  return ran;
}

}  // namespace

bool IsHandbookCommand(const std::string& command) {
  return command == "query" || command == "like" || command == "compare" || command == "sheet";
}

int RunHandbookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int code = ExitUsage;
  try {
    Request r;
    // Only mistakes in the arguments get the hint about the usage text; failures from the side
    // files or the database keep their message as it is.
    try {
      r = parse(args);
      check_shape(r);
    } catch (const CliFailure& f) {
      throw CliFailure{f.ExitCode, f.Message + " (tarvelomindax-db zonder argumenten toont het gebruik)"};
    }
    const HandbookExtras extras = load_extras(r.Positional[0]);
    std::ostringstream answer;  // nothing is written when the command fails half-way
    if (!run_on_database(r, extras, answer, err, code)) return ExitUsage;
    out << answer.view();
  } catch (const CliFailure& f) {
    err << args[0] << ": " << f.Message << '\n';
    return f.ExitCode;
  }
  return code;
}
