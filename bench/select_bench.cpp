// The selection over 99,999 species on the table layer beside SQLite:
// MatchSpecies with every kind of criterion set (a property, two application
// groups, growth areas, name countries, marked families; about half the
// species pass) and ClearSelection, against the equivalent SQLite update of
// the flags and its clearing. Both stores end every step durably (flush /
// commit), and both must select the same species as a plain computation.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_util.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "select/match.h"
#include "select/selection.h"
#include "ui/errors.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

using bench::Median;
using bench::Min;
using bench::Sql;
using bench::Statement;

// Builds one set of species from a fixed seed, loads it into the engine's tables and into SQLite,
// and times marking and unmarking the matching species in both. expected_matches works out the
// right count from the same data, and check compares it with both stores after each timed pair.
// Data reaches the engine through shared record buffers (Species, NameLink, Botanical, Family)
// that are filled before each TableAdd. The scratch directory must be entered before either store
// opens its files.
constexpr int SpeciesCount = 99999;
// Botanicals is a multiple of Families, so each family has 64 / 8 = 8 botanical names and the
// number computed in make_data stays within 1..64.
constexpr int Families = 8, Botanicals = 64, Countries = 8, OtherNames = 500;
constexpr int PCriterion = 6;   // Stamdiameter: 29 values
constexpr int GCriterion = 10;  // DIVERSEN: 9 items
// Each kind passes for 7 of 8 equally likely values: 0.875^5, about 51%.
constexpr uint32_t Wanted = 0x7F;

struct SpeciesData {
  int32_t Number;
  std::string Name;
  int Value[5];  // 0..7 per kind: property, application, growth area, name country, family
  int Botanical;
};

std::vector<SpeciesData> make_data() {
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> letter('A', 'Z'), length(4, 20), eight(0, 7), botanical(1, Botanicals);
  std::vector<SpeciesData> data;
  for (int n = 1; n <= SpeciesCount; ++n) {
    SpeciesData d{n, std::string(static_cast<size_t>(length(rng)), ' '), {}, 0};
    for (char& c : d.Name) c = static_cast<char>(letter(rng));
    for (int& v : d.Value) v = eight(rng);
    // The family of botanical name b is 1 + (b - 1) mod 8; the fifth value picks it.
    d.Botanical = ((botanical(rng) - 1) / Families) * Families + d.Value[4] + 1;
    data.push_back(d);
  }
  return data;
}

const std::vector<SpeciesData>& data() {
  static const std::vector<SpeciesData> d = make_data();
  return d;
}

int expected_matches() {
  int n = 0;
  // A species counts only if all five values have their bit in Wanted: values 0, 3, 6, 2, 5 pass,
  // while a single 7 fails, as 0x7F >> 7 is 0.
  for (const SpeciesData& d : data())
    n += std::all_of(std::begin(d.Value), std::end(d.Value), [](int v) { return ((Wanted >> v) & 1) != 0; });
  return n;
}

uint32_t bit(int v) { return 1u << v; }
// Undoes the choice in make_data. With a draw of 23 and a fifth value of 3, the botanical number
// is (22 / 8) * 8 + 3 + 1 = 20, and 19 % 8 + 1 gives family 4, the value plus 1.
int family_of(int botanical) { return (botanical - 1) % Families + 1; }

class ScratchDir {
 public:
  ScratchDir() : old_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/tarvelo_select_bench_XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    // Leave the directory before deleting it, so that the process does not stand in a removed one.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path old_, dir_;
};

// ---- the table layer

void engine_load() {
  InitEngine();
  Error_Exit = [] {};
  OpenAllTables([] {});
  for (int f = 1; f <= Families; ++f) {
    Family = FamilyRec{};
    Family.Number = static_cast<int16_t>(f);
    Family.Name = "Familie " + std::to_string(f);
    // Family 8 stays unmarked, so species whose fifth value is 7 fail this kind as they fail the
    // others.
    Family.Selected = f <= 7 ? 1 : 0;
    TableAdd(Familie);
  }
  for (int b = 1; b <= Botanicals; ++b) {
    Botanical = BotanicalRec{};
    Botanical.Number = static_cast<int16_t>(b);
    Botanical.Name = "Botanicus " + std::to_string(b);
    Botanical.FamilyNumber = static_cast<int16_t>(family_of(b));
    TableAdd(Botanie);
  }
  for (const SpeciesData& d : data()) {
    // Fields not set below must be zero, such as the masks of the other property and application
    // groups.
    std::memset(&Species, 0, sizeof Species);
    Species.Number = d.Number;
    Species.TradeName = d.Name;
    Species.Properties[PCriterion - 1] = bit(d.Value[0]);
    Species.Applications[GCriterion - 1] = bit(d.Value[1]);
    CountrySet areas{};
    AddToCountrySet(areas, d.Value[2] + 1);
    Species.GrowthAreas = areas;
    TableAdd(houtnaam);
    NameLink = NameLinkRec{};
    NameLink.SpeciesNumber = d.Number;
    NameLink.Kind = LinkOtherName;
    // Name numbers run from 1 to 500 in rotation: species 499 gets 500 and species 500 gets 1.
    NameLink.NameNumber = static_cast<int16_t>(d.Number % OtherNames + 1);
    CountrySet used{};
    AddToCountrySet(used, d.Value[3] + 1);
    NameLink.Countries = used;
    TableAdd(houtland);
    // The second link holds the botanical name and has no countries, so the name-country criterion
    // can be met only through the first link.
    NameLink = NameLinkRec{};
    NameLink.SpeciesNumber = d.Number;
    NameLink.Kind = LinkBotanical;
    NameLink.NameNumber = static_cast<int16_t>(d.Botanical);
    TableAdd(houtland);
  }
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

CriteriaSet bench_criteria() {
  CriteriaSet c;
  std::memset(&c, 0, sizeof c);
  c.Pattern.Properties[PCriterion - 1] = Wanted;
  c.Pattern.Applications[GCriterion - 1] = Wanted;
  c.Pattern.Applications[0] = 1u << 6;  // a group no species has: the other group must carry it
  // Countries 1 to 7 are wanted and 8 is left out, so value 7, stored as country 8, fails. The
  // families are not set here: they count through their Selected flags.
  for (int n = 1; n <= Countries - 1; ++n) {
    AddToCountrySet(c.Pattern.GrowthAreas, n);
    AddToCountrySet(c.NameCountries, n);
  }
  return c;
}

int engine_selected() {
  int n = 0;
  SpeciesPrefix selected_only("1");
  // The third index sorts by flag, then number, so this finds the first selected species and steps
  // through the rest until Found turns false.
  for (TableSearch(houtnaam, 3, "1"); Found; TableNext(houtnaam, 3)) ++n;
  return n;
}

void engine_match() {
  MatchSpecies(true, bench_criteria());
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

// ClearSelection also unmarks the families, which the next match wants again.
void engine_clear() {
  ClearSelection();
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

void engine_mark_families() {
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    Family.Selected = Family.Number <= 7 ? 1 : 0;
    TableUpdate(Familie);
  }
  TableFlush(Familie);
}

// ---- SQLite

// The species with the same three indexes as the data file and the whole
// record as a blob; the masks the criteria read are columns of their own.
sqlite3* sqlite_load() {
  sqlite3* db = nullptr;
  if (sqlite3_open("bench.sqlite", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
  Sql(db,
      "PRAGMA locking_mode=EXCLUSIVE;"
      "PRAGMA cache_size=-8192;"
      "CREATE TABLE houtnaam (namekey TEXT, number INTEGER, selected INTEGER, prop INTEGER, app1 INTEGER,"
      " app10 INTEGER, area INTEGER, data BLOB);"
      "CREATE INDEX houtnaam_idx ON houtnaam (namekey);"
      "CREATE INDEX houtnr_idx ON houtnaam (number);"
      "CREATE INDEX selectie_idx ON houtnaam (selected, number);"
      "CREATE TABLE houtland (species INTEGER, kind INTEGER, name INTEGER, countries INTEGER);"
      "CREATE INDEX houtland_idx ON houtland (species, kind, name);"
      "CREATE TABLE botanie (number INTEGER PRIMARY KEY, family INTEGER);"
      "CREATE TABLE familie (number INTEGER PRIMARY KEY, selected INTEGER);"
      "BEGIN;");
  {
    // This block ends before COMMIT so that its four statements are finalized first. The
    // transaction opened above covers all the inserts, which avoids one commit per row.
    Statement family(db, "INSERT INTO familie VALUES (?, ?)");
    for (int f = 1; f <= Families; ++f) {
      sqlite3_bind_int(*family, 1, f);
      sqlite3_bind_int(*family, 2, f <= 7);
      family.Run();
    }
    Statement botanical(db, "INSERT INTO botanie VALUES (?, ?)");
    for (int b = 1; b <= Botanicals; ++b) {
      sqlite3_bind_int(*botanical, 1, b);
      sqlite3_bind_int(*botanical, 2, family_of(b));
      botanical.Run();
    }
    // The fixed zeros are selected and app1: no species starts selected, and none is in the first
    // application group, as in engine_load.
    Statement species(db, "INSERT INTO houtnaam VALUES (?, ?, 0, ?, 0, ?, ?, ?)");
    Statement link(db, "INSERT INTO houtland VALUES (?, ?, ?, ?)");
    // Only the size of the blob matters, as no query here reads it; it gives the rows the width of
    // a full record.
    std::vector<uint8_t> blob(sizeof(SpeciesRec), 0);
    for (const SpeciesData& d : data()) {
      // The key is the first five characters in capitals. SQLITE_TRANSIENT makes SQLite copy the
      // text, which is needed because the temporary string is gone by the time the statement runs.
      sqlite3_bind_text(*species, 1, UpperStr(d.Name.substr(0, 5)).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(*species, 2, d.Number);
      sqlite3_bind_int64(*species, 3, bit(d.Value[0]));
      sqlite3_bind_int64(*species, 4, bit(d.Value[1]));
      sqlite3_bind_int64(*species, 5, bit(d.Value[2]));
      sqlite3_bind_blob(*species, 6, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      species.Run();
      // Each species has two links, kind 1 for the other name with its country mask and kind 2 for
      // the botanical name with mask 0, mirroring the two NameLink records.
      const int rows[2][4] = {{d.Number, 1, d.Number % OtherNames + 1, static_cast<int>(bit(d.Value[3]))},
                              {d.Number, 2, d.Botanical, 0}};
      for (const auto& r : rows) {
        for (int c = 0; c < 4; ++c) sqlite3_bind_int(*link, c + 1, r[c]);
        link.Run();
      }
    }
  }
  Sql(db, "COMMIT;");
  return db;
}

// Countries 1..7 are the bits 0..6 of the first mask, as in a CountrySet.
const char* const SqliteMatchText =
    "BEGIN;"
    "UPDATE houtnaam SET selected = ("
    " (prop & 127) != 0"
    " AND ((app1 & 64) != 0 OR (app10 & 127) != 0)"
    " AND (area & 127) != 0"
    " AND EXISTS (SELECT 1 FROM houtland l WHERE l.species = houtnaam.number AND (l.countries & 127) != 0)"
    " AND EXISTS (SELECT 1 FROM houtland l JOIN botanie b ON b.number = l.name JOIN familie f"
    "  ON f.number = b.family WHERE l.species = houtnaam.number AND l.kind = 2 AND f.selected != 0));"
    "COMMIT;";

// The families are unmarked too, to match what ClearSelection does in the engine. The conditions
// limit the writes to rows that are marked.
const char* const SqliteClearText =
    "BEGIN;"
    "UPDATE houtnaam SET selected = 0 WHERE selected = 1;"
    "UPDATE familie SET selected = 0 WHERE selected != 0;"
    "COMMIT;";

int sqlite_selected(sqlite3* db) {
  Statement count(db, "SELECT count(*) FROM houtnaam WHERE selected = 1");
  count.Row();
  return sqlite3_column_int(*count, 0);
}

// ---- timing

double time_ms(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each vector gets one figure per run. Min and Median need at least one, which RunsFromArgs
// ensures by raising smaller counts to 1.
struct Times {
  std::vector<double> EngineMatch, SqliteMatch, EngineClear, SqliteClear;
};

bool check(const char* what, int engine, int sqlite, int expected) {
  if (engine == expected && sqlite == expected) return true;
  std::fprintf(stderr, "%s: engine %d, sqlite %d, expected %d selected\n", what, engine, sqlite, expected);
  return false;
}

void Row(const char* step, const std::vector<double>& e, const std::vector<double>& s) {
  std::printf("| %s | %.1f / %.1f | %.1f / %.1f | %.2f |\n", step, Min(e), Median(e), Min(s), Median(s),
              Median(e) / Median(s));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::RunsFromArgs(argc, argv);
  if (runs == 0) return 2;
  const int expected = expected_matches();
  ScratchDir dir;
  Init_Screen();
  engine_load();
  sqlite3* db = sqlite_load();
  Times t;
  for (int run = 0; run < runs; ++run) {
    // Alternate which store goes first, so that neither always finds a warm disk.
    const bool engine_first = run % 2 == 0;
    // Exactly one of the two conditions holds, so the engine runs once, before SQLite in runs 0,
    // 2, 4 and after it in runs 1, 3, 5.
    auto match = [&] {
      if (engine_first) t.EngineMatch.push_back(time_ms(engine_match));
      t.SqliteMatch.push_back(time_ms([db] { Sql(db, SqliteMatchText); }));
      if (!engine_first) t.EngineMatch.push_back(time_ms(engine_match));
    };
    auto clear = [&] {
      if (engine_first) t.EngineClear.push_back(time_ms(engine_clear));
      t.SqliteClear.push_back(time_ms([db] { Sql(db, SqliteClearText); }));
      if (!engine_first) t.EngineClear.push_back(time_ms(engine_clear));
    };
    match();
    if (!check("MatchSpecies", engine_selected(), sqlite_selected(db), expected)) return 1;
    clear();
    if (!check("ClearSelection", engine_selected(), sqlite_selected(db), 0)) return 1;
    // Both stores get the family marks back, untimed: without them the SQLite match of the next
    // run would select 0 species, as its family condition would fail for each one.
    engine_mark_families();
    Sql(db, "UPDATE familie SET selected = (number <= 7);");
    std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
  }
  // Both stores are closed here, before ScratchDir deletes their files on return.
  sqlite3_close(db);
  CloseAllTables();
  std::printf("\n%d species, %d selected (%.1f%%); %d runs, ms as min / median\n\n", SpeciesCount, expected,
              100.0 * expected / SpeciesCount, runs);
  std::printf("| step | engine | sqlite | engine / sqlite (medians) |\n|---|---:|---:|---:|\n");
  Row("MatchSpecies", t.EngineMatch, t.SqliteMatch);
  Row("ClearSelection", t.EngineClear, t.SqliteClear);
  return 0;
}
