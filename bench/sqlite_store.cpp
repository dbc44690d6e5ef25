// The workload on SQLite: one row per species with the three key columns
// under the same three indexes as the data file (equal trade-name keys in
// row order) and the whole record as a blob. Tuned as one program would use
// it: exclusive locking (no lock calls or journal checks per statement) and
// the engine's page memory (8 MB). Every changing step is one transaction,
// committed with the default full sync, as the engine flushes.
#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "bench_util.h"
#include "stores.h"

namespace {

using bench::Sql;
using bench::Statement;

SpeciesRec column_record(sqlite3_stmt* s, int column) {
  SpeciesRec r;
  if (sqlite3_column_bytes(s, column) != sizeof r) throw std::runtime_error("sqlite: record size");
  std::memcpy(&r, sqlite3_column_blob(s, column), sizeof r);
  return r;
}

void bind_blob(sqlite3_stmt* s, int at, const SpeciesRec& r) {
  sqlite3_bind_blob(s, at, &r, sizeof r, SQLITE_TRANSIENT);
}

class SqliteStore : public Store {
 public:
  SqliteStore() {
    if (sqlite3_open("bench.sqlite", &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    Sql(db_,
        "PRAGMA locking_mode=EXCLUSIVE;"
        "PRAGMA cache_size=-8192;"
        "CREATE TABLE houtnaam (namekey TEXT, number INTEGER, selected INTEGER, data BLOB);"
        "CREATE INDEX houtnaam_idx ON houtnaam (namekey);"
        "CREATE INDEX houtnr_idx ON houtnaam (number);"
        "CREATE INDEX selectie_idx ON houtnaam (selected, number);");
  }
  ~SqliteStore() override { sqlite3_close(db_); }
  const char* Name() const override { return "sqlite"; }

  Result Load() override {
    Result r;
    Sql(db_, "BEGIN");
    Statement insert(db_, "INSERT INTO houtnaam VALUES (?, ?, ?, ?)");
    for (int32_t n : Work().LoadOrder) {
      SpeciesRec rec = SpeciesRecord(n, 0);
      const std::string key = SpeciesKey(0, rec);
      sqlite3_bind_text(*insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(*insert, 2, rec.Number);
      sqlite3_bind_int(*insert, 3, rec.Selected);
      bind_blob(*insert, 4, rec);
      insert.Run();
      r.Record(rec);
    }
    Sql(db_, "COMMIT");
    return r;
  }
  Result Lookup() override {
    Result r;
    Statement find(db_, "SELECT data FROM houtnaam WHERE number = ?");
    for (int32_t n : Work().Lookups) {
      sqlite3_bind_int(*find, 1, n);
      if (find.Row()) r.Record(column_record(*find, 0));
      sqlite3_reset(*find);
    }
    return r;
  }
  Result Walk() override {
    Result r;
    Statement walk(db_, "SELECT namekey, data FROM houtnaam ORDER BY namekey, rowid");
    while (walk.Row()) {
      r.Mix(std::string(reinterpret_cast<const char*>(sqlite3_column_text(*walk, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(*walk, 0))));
      r.Record(column_record(*walk, 1));
    }
    return r;
  }
  // Sets the flag column and the record; the name and number columns stay.
  Result Update() override {
    Result r;
    Sql(db_, "BEGIN");
    {
      Statement rows(db_, "SELECT rowid, data FROM houtnaam ORDER BY rowid");
      Statement update(db_, "UPDATE houtnaam SET selected = ?, data = ? WHERE rowid = ?");
      while (rows.Row()) {
        SpeciesRec rec = column_record(*rows, 1);
        const uint8_t flag = Work().NewSelected[static_cast<size_t>(rec.Number)];
        if (flag != rec.Selected) r.Number(rec.Number);
        rec.Selected = flag;
        sqlite3_bind_int(*update, 1, flag);
        bind_blob(*update, 2, rec);
        sqlite3_bind_int64(*update, 3, sqlite3_column_int64(*rows, 0));
        update.Run();
      }
    }
    Sql(db_, "COMMIT");
    return r;
  }
  Result Delete() override {
    Result r;
    Sql(db_, "BEGIN");
    {
      Statement del(db_, "DELETE FROM houtnaam WHERE number = ?");
      for (int32_t n : Work().Deletions) {
        sqlite3_bind_int(*del, 1, n);
        del.Run();
        if (sqlite3_changes(db_) == 1) r.Number(n);
      }
    }
    Sql(db_, "COMMIT");
    return r;
  }
  Result Rebuild() override {
    Sql(db_, "REINDEX houtnaam");
    Statement count(db_, "SELECT count(*) FROM houtnaam");
    count.Row();
    Result r;
    r.Count = sqlite3_column_int(*count, 0);
    return r;
  }
  Result Contents() override {
    static const char* const orders[SpeciesIndexes] = {
        "SELECT data FROM houtnaam ORDER BY namekey, rowid",
        "SELECT data FROM houtnaam ORDER BY number, rowid",
        "SELECT data FROM houtnaam ORDER BY selected, number, rowid",
    };
    Result r;
    for (int i = 0; i < SpeciesIndexes; ++i) {
      Statement walk(db_, orders[i]);
      while (walk.Row()) {
        SpeciesRec rec = column_record(*walk, 0);
        r.Mix(SpeciesKey(i, rec));
        r.Record(rec);
      }
    }
    return r;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Store> MakeSqliteStore() { return std::make_unique<SqliteStore>(); }
