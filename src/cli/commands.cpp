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
  int Near = -1;
  std::optional<int> Top;
  std::string Pdf;
};

constexpr int DefaultTop = 10;

[[noreturn]] void usage(const std::string& why) { throw CliFailure{ExitUsage, why}; }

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
    const bool known = IsCriterionOption(name) || name == "near" || name == "top" || name == "pdf";
    if (!known) usage("onbekende optie " + a);
    if (!inline_value) {
      if (++i == args.size()) usage(a + " zonder waarde");
      value = args[i];
    }
    if (name == "near") r.Near = count_of(name, value);
    else if (name == "top") r.Top = count_of(name, value);
    else if (name == "pdf") r.Pdf = value.empty() ? value : std::filesystem::absolute(value).string();
    else r.Criteria.emplace_back(name, value);
  }
  return r;
}

void check_shape(const Request& r) {
  const size_t n = r.Positional.size();
  const bool query = r.Command == "query", compare = r.Command == "compare";
  if (n == 0) usage("geen map genoemd");
  if (query && n != 1) usage("query neemt alleen de map en criteria");
  if (compare && n < 3) usage("compare vraagt de map en minstens twee houtsoorten");
  if (!query && !compare && n != 2) usage(r.Command + " vraagt de map en een houtsoort");
  if (!query && (!r.Criteria.empty() || r.Near >= 0)) usage("criteria en --near horen bij query");
  if (r.Command != "like" && r.Top) usage("--top hoort bij like");
  if (r.Command != "sheet" && !r.Pdf.empty()) usage("--pdf hoort bij sheet");
  if (r.Command == "sheet" && r.Format != OutputFormat::Table) usage("sheet kent geen --csv of --json");
}

int write_rows(const OutputTable& t, const Request& r, std::ostream& out) {
  WriteOutput(t, r.Format, out);
  return t.Rows.empty() ? ExitNothingFound : ExitFound;
}

int run(const Request& r, std::ostream& out, std::ostream& err) {
  if (r.Command == "query") return write_rows(RunQuery(ResolveCriteria(r.Criteria), r.Near), r, out);
  if (r.Command == "like") {
    FindSpecies(r.Positional[1]);
    return write_rows(RunLike(r.Top.value_or(DefaultTop)), r, out);
  }
  if (r.Command == "compare") {
    std::vector<SpeciesView> species;
    for (size_t i = 1; i < r.Positional.size(); ++i) {
      FindSpecies(r.Positional[i]);
      species.push_back(ReadSpeciesView());
    }
    WriteOutput(RunCompare(species), r.Format, out);
    return ExitFound;
  }
  FindSpecies(r.Positional[1]);
  if (!r.Pdf.empty()) return SheetPdf(r.Pdf, err);
  out << SheetText();
  return ExitFound;
}

// The database is open (in place, or on a private copy) only while the
// answer is made; it is closed, and a copy removed, before a byte of the
// answer goes out, so a reader that stops early (| head) leaves nothing behind.
// In place an index is inspected only when the command first uses it; one
// found unsound then sends the command, its answer so far dropped, to a copy.
bool run_on_database(const Request& r, std::ostringstream& answer, std::ostream& err, int& code) {
  const std::string& dir = r.Positional[0];
  DatabaseSnapshot snapshot;
  std::optional<CliFailure> failure;
  const bool ran = Run_Catching_Engine_Halt(dir, err, [&] {
    try {
      if (!snapshot.Take(dir, DatabaseSnapshot::IndexCheck::AtFirstUse)) throw CliFailure{ExitUsage, snapshot.Error()};
      try {
        code = run(r, answer, err);
      } catch (const TableNeedsChange&) {
        answer.str("");
        if (!snapshot.TakeCopy(dir)) throw CliFailure{ExitUsage, snapshot.Error()};
        code = run(r, answer, err);
      }
    } catch (const CliFailure& f) {
      failure = f;
    }
  });
  if (failure) throw *failure;
  return ran;
}

}  // namespace

bool Is_Handbook_Command(const std::string& command) {
  return command == "query" || command == "like" || command == "compare" || command == "sheet";
}

int Run_Handbook_Command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int code = ExitUsage;
  try {
    Request r;
    try {
      r = parse(args);
      check_shape(r);
    } catch (const CliFailure& f) {
      throw CliFailure{f.ExitCode, f.Message + " (tarvelomindax-db zonder argumenten toont het gebruik)"};
    }
    std::ostringstream answer;  // nothing is written when the command fails half-way
    if (!run_on_database(r, answer, err, code)) return ExitUsage;
    out << answer.view();
  } catch (const CliFailure& f) {
    err << args[0] << ": " << f.Message << '\n';
    return f.ExitCode;
  }
  return code;
}
