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

class MemoryStore : public Store {
 public:
  const char* Name() const override { return "memory"; }

  Result Load() override {
    Result r;
    for (int32_t n : Work().loadOrder) {
      records_.push_back(Species_Record(n, 0));
      add_keys(static_cast<int32_t>(records_.size()));
      r.Record(records_.back());
    }
    return r;
  }
  Result Lookup() override {
    Result r;
    for (int32_t n : Work().lookups)
      if (int32_t rec = find_number(n)) r.Record(record(rec));
    return r;
  }
  Result Walk() override {
    Result r;
    for (const auto& [key, rec] : index_[0]) {
      r.Mix(key);
      r.Record(record(rec));
    }
    return r;
  }
  Result Update() override {
    Result r;
    for (int32_t rec = 1; rec <= static_cast<int32_t>(records_.size()); ++rec) {
      SpeciesRec& stored = record(rec);
      if (stored.DeletedLink != 0) continue;
      const uint8_t flag = Work().newSelected[static_cast<size_t>(stored.Number)];
      if (flag == stored.Selected) continue;
      r.Number(stored.Number);
      std::array<std::string, Species_Indexes> old;
      for (int i = 0; i < Species_Indexes; ++i) old[i] = Species_Key(i, stored);
      stored.Selected = flag;
      for (int i = 0; i < Species_Indexes; ++i) {
        std::string now = Species_Key(i, stored);
        if (now == old[i]) continue;
        remove_key(i, old[i], rec);
        index_[i].emplace(now, rec);
      }
    }
    return r;
  }
  Result Delete() override {
    Result r;
    for (int32_t n : Work().deletions) {
      int32_t rec = find_number(n);
      if (rec == 0) continue;
      r.Number(n);
      for (int i = 0; i < Species_Indexes; ++i) remove_key(i, Species_Key(i, record(rec)), rec);
      record(rec).DeletedLink = -1;
    }
    return r;
  }
  Result Rebuild() override {
    Result r;
    for (auto& index : index_) index.clear();
    for (int32_t rec = 1; rec <= static_cast<int32_t>(records_.size()); ++rec)
      if (record(rec).DeletedLink == 0) {
        add_keys(rec);
        ++r.count;
      }
    return r;
  }
  Result Contents() override {
    Result r;
    for (const auto& index : index_)
      for (const auto& [key, rec] : index) {
        r.Mix(key);
        r.Record(record(rec));
      }
    return r;
  }

 private:
  SpeciesRec& record(int32_t rec) { return records_[static_cast<size_t>(rec - 1)]; }
  void add_keys(int32_t rec) {
    for (int i = 0; i < Species_Indexes; ++i) index_[i].emplace(Species_Key(i, record(rec)), rec);
  }
  // The record of the first number key beginning with the number, or 0.
  int32_t find_number(int32_t n) {
    const std::string key = NumStr(n, 5);
    auto it = index_[1].lower_bound(key);
    return it != index_[1].end() && it->first.compare(0, key.size(), key) == 0 ? it->second : 0;
  }
  void remove_key(int i, const std::string& key, int32_t rec) {
    auto [from, to] = index_[i].equal_range(key);
    for (auto it = from; it != to; ++it)
      if (it->second == rec) {
        index_[i].erase(it);
        return;
      }
  }

  std::vector<SpeciesRec> records_;
  std::array<std::multimap<std::string, int32_t>, Species_Indexes> index_;
};

}  // namespace

std::unique_ptr<Store> Make_Memory_Store() { return std::make_unique<MemoryStore>(); }
