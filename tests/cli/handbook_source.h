#pragma once
// The shipped handbook read straight from its source files in data/, so that
// tests of the tool can work out their answers without the tool: the fields of
// every species block, every name link with its name and countries, the family
// of every botanical name and the region of every country.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/text.h"
#include "exchange/csv.h"
#include "support/files.h"

struct SourceLink {
  int species;
  std::string kind;  // "naam" or "botanisch"
  std::string name;
  std::vector<std::string> countries;
};

struct HandbookSource {
  std::map<int, std::map<std::string, std::vector<std::string>>> fields;  // species -> field -> values
  std::vector<SourceLink> links;
  std::map<std::string, std::string> family_of;  // botanical name -> family
  std::map<std::string, std::string> region_of;  // country -> region

  static std::filesystem::path Dir() { return std::filesystem::path(TARVELO_SOURCE_DIR) / "data"; }

  HandbookSource() {
    for (const Block& b : ParseBlocks(FileText(Dir() / "soorten.txt")).Blocks) {
      std::map<std::string, std::vector<std::string>> values;
      for (const BlockField& f : b.Fields) values[f.Name] = SplitValues(f.Value);
      fields[std::stoi(values["nummer"].at(0))] = values;
    }
    const std::map<std::string, std::string> others = ByNumber("synoniemen.csv"), botanicals = ByNumber("botanie.csv");
    for (const CsvRow& r : Csv("botanie.csv")) family_of[r.Fields[1]] = r.Fields[2];
    for (const CsvRow& r : Csv("regios.csv")) region_of[r.Fields[0]] = r.Fields[1];
    for (const CsvRow& r : Csv("namen.csv")) {
      std::string name = r.Fields[2];
      if (!name.empty() && name[0] == '#') name = (r.Fields[1] == "naam" ? others : botanicals).at(name.substr(1));
      links.push_back({std::stoi(r.Fields[0]), r.Fields[1], name, SplitValues(r.Fields.size() > 3 ? r.Fields[3] : "")});
    }
  }

  std::string TradeName(int species) const { return fields.at(species).at("handelsnaam").at(0); }
  std::vector<std::string> Values(int species, const std::string& field) const {
    const auto& f = fields.at(species);
    const auto it = f.find(field);
    return it == f.end() ? std::vector<std::string>{} : it->second;
  }

  // The species of which `pick` is true.
  template <typename Pick>
  std::set<int> SpeciesWhere(Pick pick) const {
    std::set<int> s;
    for (const auto& [number, values] : fields)
      if (pick(number)) s.insert(number);
    return s;
  }

  // The species with a trade name equal to the typed one in folded form.
  std::set<int> TradeNamed(const std::string& typed) const {
    std::set<int> s;
    for (const auto& [number, values] : fields)
      if (Fold(TradeName(number)) == Fold(typed)) s.insert(number);
    return s;
  }

  // The species with a trade name, other name or botanical name equal to the
  // typed one in folded form.
  std::set<int> NamedExactly(const std::string& typed) const {
    std::set<int> s;
    for (const auto& [number, values] : fields)
      if (Fold(TradeName(number)) == Fold(typed)) s.insert(number);
    for (const SourceLink& l : links)
      if (Fold(l.name) == Fold(typed)) s.insert(l.species);
    return s;
  }

 private:
  static std::vector<CsvRow> Csv(const char* file) { return ParseCsv(FileText(Dir() / file)).Rows; }
  static std::map<std::string, std::string> ByNumber(const char* file) {
    std::map<std::string, std::string> names;
    for (const CsvRow& r : Csv(file)) names[r.Fields[0]] = r.Fields[1];
    return names;
  }
};
