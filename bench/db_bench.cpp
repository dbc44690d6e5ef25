// The species workload on the table layer and on SQLite, step by step, in
// one process: load 99,999 species in random number order, look up 100,000
// random numbers, walk the trade-name index, set every species' Selected
// flag (about half change, moving their selection key), delete 10% at
// random, rebuild all indexes. Each step runs once per store; both stores
// end every changing step durably on disk (flush / commit). A table of the
// times and their ratio follows Google Benchmark's own report.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/tables.h"
#include "engine/datafile.h"
#include "ui/textutil.h"

namespace {

constexpr int Species_Count = 99999;
constexpr int Lookups = 100000;
constexpr int Deletions = Species_Count / 10;

// The same data and the same random choices for both stores.
struct Workload {
  std::vector<int32_t> loadOrder;     // numbers 1..99999, shuffled
  std::vector<std::string> names;     // trade name of number n at [n]
  std::vector<int32_t> lookups;       // random numbers
  std::vector<uint8_t> newSelected;   // flag of number n at [n]
  std::vector<int32_t> deletions;     // distinct numbers
};

Workload MakeWorkload() {
  std::mt19937 rng(20240611);
  Workload w;
  w.loadOrder.resize(Species_Count);
  std::iota(w.loadOrder.begin(), w.loadOrder.end(), 1);
  std::shuffle(w.loadOrder.begin(), w.loadOrder.end(), rng);
  w.names.resize(Species_Count + 1);
  std::uniform_int_distribution<int> letter('a', 'z'), length(4, 20);
  for (int n = 1; n <= Species_Count; ++n) {
    std::string s(static_cast<size_t>(length(rng)), ' ');
    for (char& c : s) c = static_cast<char>(letter(rng));
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    w.names[static_cast<size_t>(n)] = s;
  }
  std::uniform_int_distribution<int32_t> number(1, Species_Count);
  for (int i = 0; i < Lookups; ++i) w.lookups.push_back(number(rng));
  w.newSelected.resize(Species_Count + 1);
  for (auto& f : w.newSelected) f = static_cast<uint8_t>(rng() & 1);
  std::vector<int32_t> all(w.loadOrder);
  std::shuffle(all.begin(), all.end(), rng);
  w.deletions.assign(all.begin(), all.begin() + Deletions);
  return w;
}

const Workload& Work() {
  static const Workload w = MakeWorkload();
  return w;
}

SpeciesRec Record(int32_t number, uint8_t selected) {
  SpeciesRec r;
  std::memset(&r, 0, sizeof r);
  r.Number = number;
  r.Selected = selected;
  r.TradeName = Work().names[static_cast<size_t>(number)];
  r.Properties[0] = static_cast<uint32_t>(number) * 2654435761u;
  return r;
}

// ---- The table layer -------------------------------------------------------

struct EngineStore {
  DbTable t;
  SpeciesRec rec{};

  void Open() { OpenCatalogueTable(t, WoodTables()[0], &rec); }
  int Load() {
    for (int32_t n : Work().loadOrder) {
      rec = Record(n, 0);
      TableAdd(t);
    }
    TableFlush(t);
    return LiveRecords(t);
  }
  int Lookup() {
    int found = 0;
    for (int32_t n : Work().lookups) {
      TableSearch(t, 2, NumStr(n, 5));
      found += Found && rec.Number == n;
    }
    return found;
  }
  int Walk() {
    int seen = 0;
    for (TableFirst(t, 1); Found; TableNext(t, 1)) ++seen;
    return seen;
  }
  int Update() {
    int changed = 0;
    for (TableFirst(t, 0); Found; TableNext(t, 0)) {
      const uint8_t flag = Work().newSelected[static_cast<size_t>(rec.Number)];
      changed += flag != rec.Selected;
      rec.Selected = flag;
      TableUpdate(t);
    }
    TableFlush(t);
    return changed;
  }
  int Delete() {
    int deleted = 0;
    for (int32_t n : Work().deletions) {
      TableSearch(t, 2, NumStr(n, 5));
      if (!Found) continue;
      TableDelete(t);
      ++deleted;
    }
    TableFlush(t);
    return deleted;
  }
  int Rebuild() {
    TableRebuild(t);
    return LiveRecords(t);
  }
};

// ---- SQLite ------------------------------------------------------------------

void Sql(sqlite3* db, const char* text) {
  char* error = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(std::string(text) + ": " + message);
  }
}

class Statement {
 public:
  Statement(sqlite3* db, const char* text) {
    if (sqlite3_prepare_v2(db, text, -1, &s_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* operator*() const { return s_; }
  // Runs a statement that returns no rows, then makes it ready for the next.
  void Run() {
    if (sqlite3_step(s_) != SQLITE_DONE) throw std::runtime_error("sqlite step");
    sqlite3_reset(s_);
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

void BindRecord(sqlite3_stmt* s, int first, const SpeciesRec& r) {
  sqlite3_bind_text(s, first, UpperStr(r.TradeName.Str().substr(0, 5)).c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, first + 1, r.Number);
  sqlite3_bind_int(s, first + 2, r.Selected);
  sqlite3_bind_blob(s, first + 3, &r, sizeof r, SQLITE_TRANSIENT);
}

SpeciesRec ColumnRecord(sqlite3_stmt* s, int column) {
  SpeciesRec r;
  std::memcpy(&r, sqlite3_column_blob(s, column), sizeof r);
  return r;
}

// One row per species: the three key columns with the same three indexes as
// the data file (equal trade-name keys in row order) and the whole record.
struct SqliteStore {
  sqlite3* db = nullptr;
  ~SqliteStore() { sqlite3_close(db); }

  void Open() {
    if (sqlite3_open("bench.sqlite", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
    Sql(db,
        "CREATE TABLE houtnaam (namekey TEXT, number INTEGER, selected INTEGER, data BLOB);"
        "CREATE INDEX houtnaam_idx ON houtnaam (namekey);"
        "CREATE INDEX houtnr_idx ON houtnaam (number);"
        "CREATE INDEX selectie_idx ON houtnaam (selected, number);");
  }
  int Load() {
    Sql(db, "BEGIN");
    Statement insert(db, "INSERT INTO houtnaam VALUES (?, ?, ?, ?)");
    for (int32_t n : Work().loadOrder) {
      BindRecord(*insert, 1, Record(n, 0));
      insert.Run();
    }
    Sql(db, "COMMIT");
    return static_cast<int>(Work().loadOrder.size());
  }
  int Lookup() {
    Statement find(db, "SELECT data FROM houtnaam WHERE number = ?");
    int found = 0;
    for (int32_t n : Work().lookups) {
      sqlite3_bind_int(*find, 1, n);
      if (sqlite3_step(*find) == SQLITE_ROW) found += ColumnRecord(*find, 0).Number == n;
      sqlite3_reset(*find);
    }
    return found;
  }
  int Walk() {
    Statement walk(db, "SELECT data FROM houtnaam ORDER BY namekey, rowid");
    int seen = 0;
    while (sqlite3_step(*walk) == SQLITE_ROW) seen += ColumnRecord(*walk, 0).Number > 0;
    return seen;
  }
  int Update() {
    Sql(db, "BEGIN");
    Statement rows(db, "SELECT rowid, data FROM houtnaam ORDER BY rowid");
    Statement update(db,
                     "UPDATE houtnaam SET namekey = ?, number = ?, selected = ?, data = ? "
                     "WHERE rowid = ?");
    int changed = 0;
    while (sqlite3_step(*rows) == SQLITE_ROW) {
      SpeciesRec r = ColumnRecord(*rows, 1);
      const uint8_t flag = Work().newSelected[static_cast<size_t>(r.Number)];
      changed += flag != r.Selected;
      r.Selected = flag;
      BindRecord(*update, 1, r);
      sqlite3_bind_int64(*update, 5, sqlite3_column_int64(*rows, 0));
      update.Run();
    }
    Sql(db, "COMMIT");
    return changed;
  }
  int Delete() {
    Sql(db, "BEGIN");
    Statement del(db, "DELETE FROM houtnaam WHERE number = ?");
    int deleted = 0;
    for (int32_t n : Work().deletions) {
      sqlite3_bind_int(*del, 1, n);
      del.Run();
      deleted += sqlite3_changes(db);
    }
    Sql(db, "COMMIT");
    return deleted;
  }
  int Rebuild() {
    Sql(db, "REINDEX houtnaam");
    Statement count(db, "SELECT count(*) FROM houtnaam");
    sqlite3_step(*count);
    return sqlite3_column_int(*count, 0);
  }
};

// ---- The steps -----------------------------------------------------------------

struct Stores {
  std::filesystem::path dir;
  EngineStore engine;
  SqliteStore sqlite;

  Stores() {
    char pattern[] = "/tmp/tarvelo_bench_XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir = pattern;
    std::filesystem::current_path(dir);  // the table files are named relative to it
    InitEngine();
    engine.Open();
    sqlite.Open();
  }
  ~Stores() {
    TableClose(engine.t);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Stores& The_Stores() {
  static Stores s;
  return s;
}

struct Timing {
  double engine = 0, sqlite = 0;
  long long engineResult = 0, sqliteResult = 0;
};
std::vector<std::string> Step_Order;
std::map<std::string, Timing> Times;

template <class Run>
void Measure(benchmark::State& state, const std::string& step, bool isEngine, Run run) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int result = run();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Timing& t = Times[step];
    (isEngine ? t.engine : t.sqlite) = ms;
    (isEngine ? t.engineResult : t.sqliteResult) = result;
    state.counters["result"] = result;
  }
}

void Register(const std::string& step, int (EngineStore::*e)(), int (SqliteStore::*s)()) {
  Step_Order.push_back(step);
  auto once = [](benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
  };
  once(benchmark::RegisterBenchmark((step + "/engine").c_str(), [step, e](benchmark::State& st) {
    Measure(st, step, true, [e] { return (The_Stores().engine.*e)(); });
  }));
  once(benchmark::RegisterBenchmark((step + "/sqlite").c_str(), [step, s](benchmark::State& st) {
    Measure(st, step, false, [s] { return (The_Stores().sqlite.*s)(); });
  }));
}

void PrintSummary() {
  std::printf("\n%-28s %12s %12s %8s   %s\n", "step", "engine ms", "sqlite ms", "ratio",
              "results (engine / sqlite)");
  for (const std::string& step : Step_Order) {
    const Timing& t = Times[step];
    std::printf("%-28s %12.1f %12.1f %8.2f   %lld / %lld\n", step.c_str(), t.engine, t.sqlite,
                t.sqlite > 0 ? t.engine / t.sqlite : 0.0, t.engineResult, t.sqliteResult);
  }
  std::printf("ratio = engine time / sqlite time\n");
}

}  // namespace

int main(int argc, char** argv) {
  Register("load 99999 species", &EngineStore::Load, &SqliteStore::Load);
  Register("look up 100000 numbers", &EngineStore::Lookup, &SqliteStore::Lookup);
  Register("walk trade-name index", &EngineStore::Walk, &SqliteStore::Walk);
  Register("update Selected flags", &EngineStore::Update, &SqliteStore::Update);
  Register("delete 10% at random", &EngineStore::Delete, &SqliteStore::Delete);
  Register("rebuild all indexes", &EngineStore::Rebuild, &SqliteStore::Rebuild);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  The_Stores();  // the empty stores and the workload are made before any timing
  Work();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
