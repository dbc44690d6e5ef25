/*
 * Builds the benchmark data once, at the first call of Work, and derives records and index keys
 * from it. One generator with a fixed seed makes all the choices in turn, so adding or moving a
 * draw changes everything drawn after it. SpeciesRecord takes its names from that data; SpeciesKey
 * needs only a record.
 */
#include "workload.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include "db/tables.h"

namespace {

Workload make_workload() {
  std::mt19937 rng(20240611);
  Workload w;
  w.LoadOrder.resize(SpeciesCount);
  std::iota(w.LoadOrder.begin(), w.LoadOrder.end(), 1);
  std::shuffle(w.LoadOrder.begin(), w.LoadOrder.end(), rng);
  w.Names.resize(SpeciesCount + 1);
  std::uniform_int_distribution<int> letter('a', 'z'), length(4, 20);
  for (int n = 1; n <= SpeciesCount; ++n) {
    std::string s(static_cast<size_t>(length(rng)), ' ');
    for (char& c : s) c = static_cast<char>(letter(rng));
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    w.Names[static_cast<size_t>(n)] = s;
  }
  std::uniform_int_distribution<int32_t> number(1, SpeciesCount);
  for (int i = 0; i < Lookups; ++i) w.Lookups.push_back(number(rng));
  w.NewSelected.resize(SpeciesCount + 1);
  for (auto& f : w.NewSelected) f = static_cast<uint8_t>(rng() & 1);
  std::vector<int32_t> all(w.LoadOrder);
  std::shuffle(all.begin(), all.end(), rng);
  // A prefix of a permutation cannot repeat a number, so no species is deleted twice.
  w.Deletions.assign(all.begin(), all.begin() + Deletions);
  return w;
}

}  // namespace

const Workload& Work() {
  static const Workload w = make_workload();
  return w;
}

SpeciesRec SpeciesRecord(int32_t number, uint8_t selected) {
  SpeciesRec r;
  std::memset(&r, 0, sizeof r);
  r.Number = number;
  r.Selected = selected;
  r.TradeName = Work().Names[static_cast<size_t>(number)];
  // Unsigned arithmetic wraps modulo 2^32: number 2 gives 1013904226.
  r.Properties[0] = static_cast<uint32_t>(number) * 2654435761u;
  return r;
}

std::string SpeciesKey(int index, const SpeciesRec& r) {
  return WoodTables()[0].Indexes[static_cast<size_t>(index)].Key(reinterpret_cast<const uint8_t*>(&r));
}
