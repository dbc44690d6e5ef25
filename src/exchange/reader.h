#pragma once
// The reader of the source files: its registers of numbers and names and its
// checks of single cells, which report each fault with file and line; the
// readers of the files themselves are in exchange_read.cpp.
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/csv.h"
#include "exchange/source.h"

// The numbers under which each name (code page 437 bytes) occurs in a table.
struct Register {
  explicit Register(const char* what) : What(what) {}
  const char* What;  // "land", ... for messages
  std::map<std::string, std::vector<int>> ByName;
  std::set<int> Numbers;
  // The table's file was refused as a whole (and said so once): references
  // to it are not reported one by one. Nor are references, by name or
  // #number as written in the source, to a row that was reported.
  bool Refused = false;
  std::set<std::string> Reported;
  void Spoilt(const CsvRow& row) {
    Reported.insert(row.Fields[1]);
    Reported.insert("#" + row.Fields[0]);
  }
};

class SourceReader {
 public:
  SourceReader(const SourceTexts& files, std::istream* species) : files_(files), species_stream_(species) {}

  std::vector<SourceError> Read(SourceDatabase& db);

 private:
  const SourceTexts& files_;
  std::istream* species_stream_;  // the species file, when it is not among files_
  std::vector<SourceError> errors_;
  Register countries_{"land"}, families_{"familie"};
  Register others_{"synoniem"}, botanicals_{"botanische naam"};
  std::set<int32_t> species_;
  bool species_refused_ = false;

  void Fail(const std::string& file, int line, const std::string& message) {
    errors_.push_back({file, line, message});
  }
  const std::string* Text(const char* file);
  std::vector<CsvRow> Csv(const char* file, const std::vector<std::string>& header, bool& refused);
  bool Number(const char* file, int line, const std::string& text, long lo, long hi, long& n);
  bool Name(const char* file, int line, const std::string& text, size_t max, std::string& bytes);
  bool Enter(Register& r, const char* file, int line, int number, const std::string& name);
  int Resolve(const Register& r, const char* file, int line, const std::string& text);
  bool Countries(const char* file, int line, const std::string& cell, CountrySet& set);

  template <typename Rec>
  void ReadNumberedNames(const char* file, long max_number, size_t max_name, Register& names, std::vector<Rec>& records);
  void ReadCountries(SourceDatabase& db);
  void ReadFamilies(SourceDatabase& db);
  void ReadBotanicals(SourceDatabase& db);
  void ReadOtherNames(SourceDatabase& db);
  void ReadSpecies(SourceDatabase& db);
  void ReadSpeciesBlock(const Block& block, SourceDatabase& db);
  void ReadSpeciesField(const BlockField& f, SpeciesRec& r);
  void ReadLinks(SourceDatabase& db);
};
