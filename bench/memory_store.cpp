// The yardstick: the workload on a std::vector of records (record n at
// [n - 1], as in the data file) with one std::multimap per index from key to
// record number, keyed by the same key builders. Nothing reaches the disk.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "stores.h"
#include "text/textutil.h"

namespace {

// Keeps the records in a vector and finds them through sorted maps that hold record numbers, not
// pointers, so growth of the vector leaves the maps valid. Load and Rebuild enter keys with
// AddKeys; Update and Delete take old keys out with RemoveKey, which needs the key exactly as it
// was entered. index_[0] is the trade-name index and index_[1] the number index, one lower than
// the engine's numbering. Record number 0 means none, since numbering starts at 1.
class MemoryStore : public Store {
 public:
  const char* Name() const override { return "memory"; }

  Result Load() override {
    Result r;
    for (int32_t n : Work().LoadOrder) {
      records_.push_back(SpeciesRecord(n, 0));
      AddKeys(static_cast<int32_t>(records_.size()));
      r.Record(records_.back());
    }
    return r;
  }
  Result Lookup() override {
    Result r;
    for (int32_t n : Work().Lookups)
      if (int32_t rec = FindNumber(n)) r.Record(Record(rec));
    return r;
  }
  Result Walk() override {
    Result r;
    for (const auto& [key, rec] : index_[0]) {
      r.Mix(key);
      r.Record(Record(rec));
    }
    return r;
  }
  Result Update() override {
    Result r;
    for (int32_t rec = 1; rec <= static_cast<int32_t>(records_.size()); ++rec) {
      SpeciesRec& stored = Record(rec);
      if (stored.DeletedLink != 0) continue;
      const uint8_t flag = Work().NewSelected[static_cast<size_t>(stored.Number)];
      if (flag == stored.Selected) continue;
      r.Number(stored.Number);
      // The old keys must be built before the flag changes, because RemoveKey could not find the
      // entry under the new key.
      std::array<std::string, SpeciesIndexes> old;
      for (int i = 0; i < SpeciesIndexes; ++i) old[i] = SpeciesKey(i, stored);
      stored.Selected = flag;
      for (int i = 0; i < SpeciesIndexes; ++i) {
        std::string now = SpeciesKey(i, stored);
        if (now == old[i]) continue;
        RemoveKey(i, old[i], rec);
        index_[i].emplace(now, rec);
      }
    }
    return r;
  }
  Result Delete() override {
    Result r;
    for (int32_t n : Work().Deletions) {
      int32_t rec = FindNumber(n);
      if (rec == 0) continue;
      r.Number(n);
      for (int i = 0; i < SpeciesIndexes; ++i) RemoveKey(i, SpeciesKey(i, Record(rec)), rec);
      // A deleted record keeps its slot, since removing it would shift the numbers of the records
      // after it; a DeletedLink other than 0 marks it.
      Record(rec).DeletedLink = -1;
    }
    return r;
  }
  Result Rebuild() override {
    Result r;
    for (auto& index : index_) index.clear();
    for (int32_t rec = 1; rec <= static_cast<int32_t>(records_.size()); ++rec)
      if (Record(rec).DeletedLink == 0) {
        AddKeys(rec);
        ++r.Count;
      }
    return r;
  }
  Result Contents() override {
    Result r;
    for (const auto& index : index_)
      for (const auto& [key, rec] : index) {
        r.Mix(key);
        r.Record(Record(rec));
      }
    return r;
  }

 private:
  SpeciesRec& Record(int32_t rec) { return records_[static_cast<size_t>(rec - 1)]; }
  void AddKeys(int32_t rec) {
    for (int i = 0; i < SpeciesIndexes; ++i) index_[i].emplace(SpeciesKey(i, Record(rec)), rec);
  }
  // The record of the first number key beginning with the number, or 0.
  int32_t FindNumber(int32_t n) {
    const std::string key = NumStr(n, 5);
    // lower_bound gives the first key not below the number text, which may belong to a higher
    // number, hence the prefix comparison.
    auto it = index_[1].lower_bound(key);
    return it != index_[1].end() && it->first.compare(0, key.size(), key) == 0 ? it->second : 0;
  }
  void RemoveKey(int i, const std::string& key, int32_t rec) {
    // Several records can share a trade-name key, so the entry to erase is the one that also holds
    // this record number.
    auto [from, to] = index_[i].equal_range(key);
    for (auto it = from; it != to; ++it)
      if (it->second == rec) {
        index_[i].erase(it);
        return;
      }
  }

  std::vector<SpeciesRec> records_;
  std::array<std::multimap<std::string, int32_t>, SpeciesIndexes> index_;
};

}  // namespace

std::unique_ptr<Store> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }
