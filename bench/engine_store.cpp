// The workload on the table layer: the species table with its three indexes,
// flushed to disk at the end of every step that changes it.
#include "stores.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "text/textutil.h"

namespace {

// Runs each workload step on one open table whose records pass through a single buffer, rec_,
// bound to the table at opening. Load and Update fill rec_ before TableAdd or TableUpdate; the
// searches and walks leave the current record in it and report through Found, which must be tested
// before rec_ is used. Index 1 is the trade name and index 2 the number, searched by the text
// NumStr makes.
class EngineStore : public Store {
 public:
  EngineStore() { OpenCatalogueTable(t_, WoodTables()[0], &rec_); }
  ~EngineStore() override { TableClose(t_); }
  const char* Name() const override { return "engine"; }

  Result Load() override {
    Result r;
    for (int32_t n : Work().LoadOrder) {
      rec_ = SpeciesRecord(n, 0);
      TableAdd(t_);
      r.Record(rec_);
    }
    TableFlush(t_);
    return r;
  }
  Result Lookup() override {
    Result r;
    for (int32_t n : Work().Lookups) {
      TableSearch(t_, 2, NumStr(n, 5));
      if (Found) r.Record(rec_);
    }
    return r;
  }
  Result Walk() override {
    Result r;
    for (TableFirst(t_, 1); Found; TableNext(t_, 1)) {
      r.Mix(t_.CurrentKey);
      r.Record(rec_);
    }
    return r;
  }
  Result Update() override {
    Result r;
    // Order 0 lies outside the index numbers 1..SpeciesIndexes that Contents walks, so the
    // selection keys moved by TableUpdate do not shift this walk.
    for (TableFirst(t_, 0); Found; TableNext(t_, 0)) {
      const uint8_t flag = Work().NewSelected[static_cast<size_t>(rec_.Number)];
      if (flag != rec_.Selected) r.Number(rec_.Number);
      rec_.Selected = flag;
      TableUpdate(t_);
    }
    TableFlush(t_);
    return r;
  }
  Result Delete() override {
    Result r;
    for (int32_t n : Work().Deletions) {
      TableSearch(t_, 2, NumStr(n, 5));
      if (!Found) continue;
      r.Number(n);
      TableDelete(t_);
    }
    TableFlush(t_);
    return r;
  }
  Result Rebuild() override {
    TableRebuild(t_);
    Result r;
    r.Count = LiveRecords(t_);
    return r;
  }
  Result Contents() override {
    Result r;
    for (int i = 1; i <= SpeciesIndexes; ++i)
      for (TableFirst(t_, i); Found; TableNext(t_, i)) {
        r.Mix(t_.CurrentKey);
        r.Record(rec_);
      }
    return r;
  }

 private:
  DbTable t_;
  SpeciesRec rec_{};
};

}  // namespace

std::unique_ptr<Store> MakeEngineStore() { return std::make_unique<EngineStore>(); }
