#pragma once
// The species workload shared by every store of the benchmark: the same data
// and the same random choices, and the checksum every step reports so that
// the stores can be held to the same results.
#include <cstdint>
#include <string>
#include <vector>

#include "db/records.h"

constexpr int Species_Count = 99999;
constexpr int Lookups = 100000;
constexpr int Deletions = Species_Count / 10;
// The three indexes of the species table, in attachment order.
constexpr int Species_Indexes = 3;

struct Workload {
  std::vector<int32_t> loadOrder;    // numbers 1..99999, shuffled
  std::vector<std::string> names;    // trade name of number n at [n]
  std::vector<int32_t> lookups;      // random numbers
  std::vector<uint8_t> newSelected;  // flag of number n at [n]
  std::vector<int32_t> deletions;    // distinct numbers
};

const Workload& Work();

// The record of species `number` as every store holds it.
SpeciesRec Species_Record(int32_t number, uint8_t selected);

// The key of index i (0-based) of a species record, from the table catalogue's
// own key builders.
std::string Species_Key(int index, const SpeciesRec& r);

// What a step did: how many records it met, and an order-sensitive checksum
// of the keys and records it went through.
struct Result {
  long long count = 0;
  uint64_t sum = 14695981039346656037ULL;

  void Mix(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      sum ^= (value >> (8 * i)) & 0xff;
      sum *= 1099511628211ULL;
    }
  }
  void Mix(const std::string& text) {
    Mix(text.size());
    for (unsigned char c : text) {
      sum ^= c;
      sum *= 1099511628211ULL;
    }
  }
  // One record met: its number, trade name and a property word.
  void Record(const SpeciesRec& r) {
    ++count;
    Mix(static_cast<uint64_t>(r.Number));
    Mix(r.TradeName.Str());
    Mix(r.Properties[0]);
    Mix(r.Selected);
  }
  // One record changed or deleted, known by its number.
  void Number(int32_t number) {
    ++count;
    Mix(static_cast<uint64_t>(number));
  }
  bool operator==(const Result& o) const { return count == o.count && sum == o.sum; }
};

// A store runs the steps of the workload in this order; every step returns
// its Result, and Contents walks all indexes (untimed) to check the state.
class Store {
 public:
  virtual ~Store() = default;
  virtual const char* Name() const = 0;
  virtual Result Load() = 0;
  virtual Result Lookup() = 0;
  virtual Result Walk() = 0;
  virtual Result Update() = 0;
  virtual Result Delete() = 0;
  virtual Result Rebuild() = 0;
  // Every index in key order: key and record of each entry.
  virtual Result Contents() = 0;
};
