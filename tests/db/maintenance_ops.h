#pragma once
// The operations of the maintenance screens on the table layer (species,
// countries, other names and the links between them, one table operation at
// a time), with a model of what the database then holds. Shared by the crash
// test and the fault walk of the table layer.
#include <unistd.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

#include "db/tables.h"
#include "text/textutil.h"

namespace maintenance_ops {

// What the database holds, as the test sees it.
struct Model {
  std::map<int32_t, std::string> species;  // number -> trade name
  std::map<int32_t, std::string> countries;
  std::map<int32_t, std::string> others;
  std::set<std::pair<int32_t, int32_t>> links;  // (species, other name)
  bool operator==(const Model&) const = default;
};

enum class Kind { AddSpecies, RenameSpecies, DeleteSpecies, AddCountry, RenameCountry, AddOther, AddLink, DeleteLink };

struct Op {
  Kind kind;
  int32_t a = 0, b = 0;
  std::string text = {};
};

inline std::string Name(std::mt19937& rng) {
  std::string s;
  for (int i = 0, n = 3 + int(rng() % 12); i < n; ++i) s += char('A' + rng() % 26);
  return s;
}

template <typename Map>
int32_t Pick(const Map& m, std::mt19937& rng) {
  auto it = m.begin();
  std::advance(it, rng() % m.size());
  return it->first;
}

// A new species gets the smallest free number, as in the maintenance screen:
// numbers stay within the five digits of the number index however many
// species come and go in a long run.
inline int32_t SmallestFreeNumber(const std::map<int32_t, std::string>& m) {
  int32_t n = 1;
  for (auto it = m.begin(); it != m.end() && it->first == n; ++it) ++n;
  return n;
}

// The next operation for the state the model is in; only operations that
// keep the tables tied together (a species goes once its links are gone).
inline Op NextOp(const Model& m, std::mt19937& rng) {
  for (;;) {
    const Kind k = Kind(rng() % 8);
    auto next = [](const auto& map) { return map.empty() ? 1 : map.rbegin()->first + 1; };
    switch (k) {
      case Kind::AddSpecies: return {k, SmallestFreeNumber(m.species), m.countries.empty() ? 0 : Pick(m.countries, rng), Name(rng)};
      case Kind::AddCountry:
        if (m.countries.size() < 150) return {k, next(m.countries), 0, Name(rng)};
        break;
      case Kind::AddOther:
        if (m.others.size() < 3000) return {k, next(m.others), 0, Name(rng)};
        break;
      case Kind::RenameSpecies:
        if (!m.species.empty()) return {k, Pick(m.species, rng), 0, Name(rng)};
        break;
      case Kind::RenameCountry:
        if (!m.countries.empty()) return {k, Pick(m.countries, rng), 0, Name(rng)};
        break;
      case Kind::DeleteSpecies:
        if (!m.species.empty()) {
          const int32_t s = Pick(m.species, rng);
          auto linked = m.links.lower_bound({s, 0});
          if (linked == m.links.end() || linked->first != s) return {k, s};
          return {Kind::DeleteLink, linked->first, linked->second};
        }
        break;
      case Kind::AddLink:
        if (!m.species.empty() && !m.others.empty()) {
          const int32_t s = Pick(m.species, rng), o = Pick(m.others, rng);
          if (!m.links.count({s, o})) return {k, s, o};
        }
        break;
      case Kind::DeleteLink:
        if (!m.links.empty()) {
          auto it = m.links.begin();
          std::advance(it, rng() % m.links.size());
          return {k, it->first, it->second};
        }
        break;
    }
  }
}

inline void Apply(Model& m, const Op& op) {
  switch (op.kind) {
    case Kind::AddSpecies:
    case Kind::RenameSpecies: m.species[op.a] = op.text; break;
    case Kind::DeleteSpecies: m.species.erase(op.a); break;
    case Kind::AddCountry:
    case Kind::RenameCountry: m.countries[op.a] = op.text; break;
    case Kind::AddOther: m.others[op.a] = op.text; break;
    case Kind::AddLink: m.links.insert({op.a, op.b}); break;
    case Kind::DeleteLink: m.links.erase({op.a, op.b}); break;
  }
}

// A number as the number indexes key it; a wider one (a damaged record) is
// kept whole, so that it matches no key instead of throwing.
inline std::string Key5(int32_t n) { return NumStr(n, 5); }

// The operation through the table layer, as the maintenance screens make it.
inline void Perform(const Op& op) {
  switch (op.kind) {
    case Kind::AddSpecies:
      std::memset(&Species, 0, sizeof Species);
      Species.Number = op.a;
      Species.TradeName = op.text;
      if (op.b) AddToCountrySet(Species.GrowthAreas, op.b);
      TableAdd(houtnaam);
      break;
    case Kind::RenameSpecies:
      TableSearch(houtnaam, 2, Key5(op.a));
      Species.TradeName = op.text;
      Species.Selected = !Species.Selected;
      TableUpdate(houtnaam);
      break;
    case Kind::DeleteSpecies:
      TableSearch(houtnaam, 2, Key5(op.a));
      TableDelete(houtnaam);
      break;
    case Kind::AddCountry:
      std::memset(&Country, 0, sizeof Country);
      Country.Number = static_cast<int16_t>(op.a);
      Country.Name = op.text;
      TableAdd(Landen);
      break;
    case Kind::RenameCountry: {
      const std::string n = std::to_string(op.a);
      TableSearch(Landen, 2, std::string(3 - n.size(), ' ') + n);
      Country.Name = op.text;
      TableUpdate(Landen);
      break;
    }
    case Kind::AddOther:
      std::memset(&OtherName, 0, sizeof OtherName);
      OtherName.Number = static_cast<int16_t>(op.a);
      OtherName.Name = op.text;
      TableAdd(Synoniem);
      break;
    case Kind::AddLink:
      std::memset(&NameLink, 0, sizeof NameLink);
      NameLink.Kind = LinkOtherName;
      NameLink.SpeciesNumber = op.a;
      NameLink.NameNumber = static_cast<int16_t>(op.b);
      TableAdd(houtland);
      break;
    case Kind::DeleteLink:
      TableSearch(houtland, 1, Key5(op.a) + "1" + Key5(op.b));
      TableDelete(houtland);
      break;
  }
  if (!Found && op.kind != Kind::AddSpecies && op.kind != Kind::AddCountry && op.kind != Kind::AddOther &&
      op.kind != Kind::AddLink)
    _exit(4);  // the model and the database went apart (in the crash test's child)
}

// The database as stored, read through the table layer after a start.
inline Model ReadDatabase() {
  Model m;
  // Packed record members are copied out, never bound by reference.
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0)) m.species[int32_t{Species.Number}] = Species.TradeName.Str();
  for (TableFirst(Landen, 0); Found; TableNext(Landen, 0)) m.countries[int32_t{Country.Number}] = Country.Name.Str();
  for (TableFirst(Synoniem, 0); Found; TableNext(Synoniem, 0)) m.others[int32_t{OtherName.Number}] = OtherName.Name.Str();
  for (TableFirst(houtland, 0); Found; TableNext(houtland, 0))
    m.links.insert({int32_t{NameLink.SpeciesNumber}, int32_t{NameLink.NameNumber}});
  // Every record is also found through every index of its table.
  for (auto& [n, name] : m.species) {
    TableSearch(houtnaam, 2, Key5(n));
    if (!Found || Species.TradeName.Str() != name) m.species[n] = "(niet in houtnr.idx)";
  }
  return m;
}

}  // namespace maintenance_ops
