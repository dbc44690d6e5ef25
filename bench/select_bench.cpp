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

constexpr int Species_Count = 99999;
constexpr int Families = 8, Botanicals = 64, Countries = 8, OtherNames = 500;
constexpr int P_Criterion = 6;   // Stamdiameter: 29 values
constexpr int G_Criterion = 10;  // DIVERSEN: 9 items
// Each kind passes for 7 of 8 equally likely values: 0.875^5, about 51%.
constexpr uint32_t Wanted = 0x7F;

struct Species_Data {
  int32_t number;
  std::string name;
  int value[5];  // 0..7 per kind: property, application, growth area, name country, family
  int botanical;
};

std::vector<Species_Data> Make_Data() {
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> letter('A', 'Z'), length(4, 20), eight(0, 7), botanical(1, Botanicals);
  std::vector<Species_Data> data;
  for (int n = 1; n <= Species_Count; ++n) {
    Species_Data d{n, std::string(static_cast<size_t>(length(rng)), ' '), {}, 0};
    for (char& c : d.name) c = static_cast<char>(letter(rng));
    for (int& v : d.value) v = eight(rng);
    // The family of botanical name b is 1 + (b - 1) mod 8; the fifth value picks it.
    d.botanical = ((botanical(rng) - 1) / Families) * Families + d.value[4] + 1;
    data.push_back(d);
  }
  return data;
}

const std::vector<Species_Data>& Data() {
  static const std::vector<Species_Data> d = Make_Data();
  return d;
}

int Expected_Matches() {
  int n = 0;
  for (const Species_Data& d : Data())
    n += std::all_of(std::begin(d.value), std::end(d.value), [](int v) { return ((Wanted >> v) & 1) != 0; });
  return n;
}

uint32_t Bit(int v) { return 1u << v; }
int Family_Of(int botanical) { return (botanical - 1) % Families + 1; }

class Scratch_Dir {
 public:
  Scratch_Dir() : old_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/tarvelo_select_bench_XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~Scratch_Dir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path old_, dir_;
};

// ---- the table layer

void Engine_Load() {
  InitEngine();
  Error_Exit = [] {};
  OpenAllTables([] {});
  for (int f = 1; f <= Families; ++f) {
    Family = FamilyRec{};
    Family.Number = static_cast<int16_t>(f);
    Family.Name = "Familie " + std::to_string(f);
    Family.Selected = f <= 7 ? 1 : 0;
    TableAdd(Familie);
  }
  for (int b = 1; b <= Botanicals; ++b) {
    Botanical = BotanicalRec{};
    Botanical.Number = static_cast<int16_t>(b);
    Botanical.Name = "Botanicus " + std::to_string(b);
    Botanical.FamilyNumber = static_cast<int16_t>(Family_Of(b));
    TableAdd(Botanie);
  }
  for (const Species_Data& d : Data()) {
    std::memset(&Species, 0, sizeof Species);
    Species.Number = d.number;
    Species.TradeName = d.name;
    Species.Properties[P_Criterion - 1] = Bit(d.value[0]);
    Species.Applications[G_Criterion - 1] = Bit(d.value[1]);
    CountrySet areas{};
    AddToCountrySet(areas, d.value[2] + 1);
    Species.GrowthAreas = areas;
    TableAdd(houtnaam);
    NameLink = NameLinkRec{};
    NameLink.SpeciesNumber = d.number;
    NameLink.Kind = LinkOtherName;
    NameLink.NameNumber = static_cast<int16_t>(d.number % OtherNames + 1);
    CountrySet used{};
    AddToCountrySet(used, d.value[3] + 1);
    NameLink.Countries = used;
    TableAdd(houtland);
    NameLink = NameLinkRec{};
    NameLink.SpeciesNumber = d.number;
    NameLink.Kind = LinkBotanical;
    NameLink.NameNumber = static_cast<int16_t>(d.botanical);
    TableAdd(houtland);
  }
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

CriteriaSet Bench_Criteria() {
  CriteriaSet c;
  std::memset(&c, 0, sizeof c);
  c.Pattern.Properties[P_Criterion - 1] = Wanted;
  c.Pattern.Applications[G_Criterion - 1] = Wanted;
  c.Pattern.Applications[0] = 1u << 6;  // a group no species has: the other group must carry it
  for (int n = 1; n <= Countries - 1; ++n) {
    AddToCountrySet(c.Pattern.GrowthAreas, n);
    AddToCountrySet(c.NameCountries, n);
  }
  return c;
}

int Engine_Selected() {
  int n = 0;
  SpeciesPrefix selectedOnly("1");
  for (TableSearch(houtnaam, 3, "1"); Found; TableNext(houtnaam, 3)) ++n;
  return n;
}

void Engine_Match() {
  MatchSpecies(true, Bench_Criteria());
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

// ClearSelection also unmarks the families, which the next match wants again.
void Engine_Clear() {
  ClearSelection();
  for (DbTable* t : WoodTableList()) TableFlush(*t);
}

void Engine_Mark_Families() {
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    Family.Selected = Family.Number <= 7 ? 1 : 0;
    TableUpdate(Familie);
  }
  TableFlush(Familie);
}

// ---- SQLite

// The species with the same three indexes as the data file and the whole
// record as a blob; the masks the criteria read are columns of their own.
sqlite3* Sqlite_Load() {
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
    Statement family(db, "INSERT INTO familie VALUES (?, ?)");
    for (int f = 1; f <= Families; ++f) {
      sqlite3_bind_int(*family, 1, f);
      sqlite3_bind_int(*family, 2, f <= 7);
      family.Run();
    }
    Statement botanical(db, "INSERT INTO botanie VALUES (?, ?)");
    for (int b = 1; b <= Botanicals; ++b) {
      sqlite3_bind_int(*botanical, 1, b);
      sqlite3_bind_int(*botanical, 2, Family_Of(b));
      botanical.Run();
    }
    Statement species(db, "INSERT INTO houtnaam VALUES (?, ?, 0, ?, 0, ?, ?, ?)");
    Statement link(db, "INSERT INTO houtland VALUES (?, ?, ?, ?)");
    std::vector<uint8_t> blob(sizeof(SpeciesRec), 0);
    for (const Species_Data& d : Data()) {
      sqlite3_bind_text(*species, 1, UpperStr(d.name.substr(0, 5)).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(*species, 2, d.number);
      sqlite3_bind_int64(*species, 3, Bit(d.value[0]));
      sqlite3_bind_int64(*species, 4, Bit(d.value[1]));
      sqlite3_bind_int64(*species, 5, Bit(d.value[2]));
      sqlite3_bind_blob(*species, 6, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      species.Run();
      const int rows[2][4] = {{d.number, 1, d.number % OtherNames + 1, static_cast<int>(Bit(d.value[3]))},
                              {d.number, 2, d.botanical, 0}};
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
const char* const Sqlite_Match_Text =
    "BEGIN;"
    "UPDATE houtnaam SET selected = ("
    " (prop & 127) != 0"
    " AND ((app1 & 64) != 0 OR (app10 & 127) != 0)"
    " AND (area & 127) != 0"
    " AND EXISTS (SELECT 1 FROM houtland l WHERE l.species = houtnaam.number AND (l.countries & 127) != 0)"
    " AND EXISTS (SELECT 1 FROM houtland l JOIN botanie b ON b.number = l.name JOIN familie f"
    "  ON f.number = b.family WHERE l.species = houtnaam.number AND l.kind = 2 AND f.selected != 0));"
    "COMMIT;";

const char* const Sqlite_Clear_Text =
    "BEGIN;"
    "UPDATE houtnaam SET selected = 0 WHERE selected = 1;"
    "UPDATE familie SET selected = 0 WHERE selected != 0;"
    "COMMIT;";

int Sqlite_Selected(sqlite3* db) {
  Statement count(db, "SELECT count(*) FROM houtnaam WHERE selected = 1");
  count.Row();
  return sqlite3_column_int(*count, 0);
}

// ---- timing

double Time_Ms(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
  std::vector<double> engineMatch, sqliteMatch, engineClear, sqliteClear;
};

bool Check(const char* what, int engine, int sqlite, int expected) {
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
  const int runs = bench::Runs_From_Args(argc, argv);
  if (runs == 0) return 2;
  const int expected = Expected_Matches();
  Scratch_Dir dir;
  Init_Screen();
  Engine_Load();
  sqlite3* db = Sqlite_Load();
  Times t;
  for (int run = 0; run < runs; ++run) {
    // Alternate which store goes first, so that neither always finds a warm disk.
    const bool engineFirst = run % 2 == 0;
    auto match = [&] {
      if (engineFirst) t.engineMatch.push_back(Time_Ms(Engine_Match));
      t.sqliteMatch.push_back(Time_Ms([db] { Sql(db, Sqlite_Match_Text); }));
      if (!engineFirst) t.engineMatch.push_back(Time_Ms(Engine_Match));
    };
    auto clear = [&] {
      if (engineFirst) t.engineClear.push_back(Time_Ms(Engine_Clear));
      t.sqliteClear.push_back(Time_Ms([db] { Sql(db, Sqlite_Clear_Text); }));
      if (!engineFirst) t.engineClear.push_back(Time_Ms(Engine_Clear));
    };
    match();
    if (!Check("MatchSpecies", Engine_Selected(), Sqlite_Selected(db), expected)) return 1;
    clear();
    if (!Check("ClearSelection", Engine_Selected(), Sqlite_Selected(db), 0)) return 1;
    Engine_Mark_Families();
    Sql(db, "UPDATE familie SET selected = (number <= 7);");
    std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
  }
  sqlite3_close(db);
  CloseAllTables();
  std::printf("\n%d species, %d selected (%.1f%%); %d runs, ms as min / median\n\n", Species_Count, expected,
              100.0 * expected / Species_Count, runs);
  std::printf("| step | engine | sqlite | engine / sqlite (medians) |\n|---|---:|---:|---:|\n");
  Row("MatchSpecies", t.engineMatch, t.sqliteMatch);
  Row("ClearSelection", t.engineClear, t.sqliteClear);
  return 0;
}
