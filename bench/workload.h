#pragma once
// The species workload shared by every store of the benchmark: the same data
// and the same random choices, and the checksum every step reports so that
// the stores can be held to the same results.
#include <cstdint>
#include <string>
#include <vector>

#include "db/records.h"

constexpr int SpeciesCount = 99999;
constexpr int Lookups = 100000;
constexpr int Deletions = SpeciesCount / 10;
// The three indexes of the species table, in attachment order.
constexpr int SpeciesIndexes = 3;

struct Workload {
  std::vector<int32_t> LoadOrder;    // numbers 1..99999, shuffled
  std::vector<std::string> Names;    // trade name of number n at [n]
  std::vector<int32_t> Lookups;      // random numbers
  std::vector<uint8_t> NewSelected;  // flag of number n at [n]
  std::vector<int32_t> Deletions;    // distinct numbers
};

const Workload& Work();

// The record of species `number` as every store holds it.
SpeciesRec SpeciesRecord(int32_t number, uint8_t selected);

// The key of index i (0-based) of a species record, from the table catalogue's
// own key builders.
std::string SpeciesKey(int index, const SpeciesRec& r);

// What a step did: how many records it met, and an order-sensitive checksum
// of the keys and records it went through.
struct Result {
  long long Count = 0;
  uint64_t Sum = 14695981039346656037ULL;

  void Mix(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      Sum ^= (value >> (8 * i)) & 0xff;
      Sum *= 1099511628211ULL;
    }
  }
  void Mix(const std::string& text) {
    Mix(text.size());
    for (unsigned char c : text) {
      Sum ^= c;
      Sum *= 1099511628211ULL;
    }
  }
  // One record met: its number, trade name and a property word.
  void Record(const SpeciesRec& r) {
    ++Count;
    Mix(static_cast<uint64_t>(r.Number));
    Mix(r.TradeName.Str());
    Mix(r.Properties[0]);
    Mix(r.Selected);
  }
  // One record changed or deleted, known by its number.
  void Number(int32_t number) {
    ++Count;
    Mix(static_cast<uint64_t>(number));
  }
  bool operator==(const Result& o) const { return Count == o.Count && Sum == o.Sum; }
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
