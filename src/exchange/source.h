#pragma once
// The wood database as its source files describe it: the records of the six
// tables, read from and written to the texts of the files. Reading checks
// everything and reports each fault with file and line; writing gives the
// canonical form (numbers ascending, values in catalogue order), so that a
// database written out and read back is the same database.
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "db/records.h"

// File names in the source directory, one per table.
inline constexpr const char* SpeciesFile = "soorten.txt";
inline constexpr const char* LinksFile = "namen.csv";
inline constexpr const char* OtherNamesFile = "synoniemen.csv";
inline constexpr const char* BotanicalFile = "botanie.csv";
inline constexpr const char* CountriesFile = "landen.csv";
inline constexpr const char* FamiliesFile = "families.csv";
inline constexpr const char* SourceFiles[] = {SpeciesFile,   LinksFile,      OtherNamesFile,
                                              BotanicalFile, CountriesFile, FamiliesFile};

// Records in number order (links in houtland.idx key order); DeletedLink and
// the Selected flags are 0, unused bytes of texts zero.
struct SourceDatabase {
  std::vector<SpeciesRec> Species;
  std::vector<NameLinkRec> Links;
  std::vector<OtherNameRec> OtherNames;
  std::vector<BotanicalRec> Botanicals;
  std::vector<CountryRec> Countries;
  std::vector<FamilyRec> Families;
};

struct SourceError {
  std::string File;
  int Line = 0;  // 0: the file as a whole
  std::string Message;
};

// File name -> UTF-8 contents.
using SourceTexts = std::map<std::string, std::string>;

// Parses and checks all six files; db is complete only when no error is reported.
std::vector<SourceError> ReadSources(const SourceTexts& files, SourceDatabase& db);
// The same, with the species file read from `species` as it goes instead of
// from files (a source of 99,999 species is some 116 MB of text).
std::vector<SourceError> ReadSources(const SourceTexts& files, std::istream* species, SourceDatabase& db);
// The six files for db. Names that cannot stand as a reference (the same name
// twice in a table, or a name with a | in it) are referred to as #number.
// What the files cannot hold (mask bits that are no value, a link of an
// unknown kind) is left out and described in `faults`.
SourceTexts WriteSources(const SourceDatabase& db, std::vector<std::string>& faults);

// What the files cannot hold of one record, each as a fault of the export
// ("soort 7: ..."): mask bits that are no value, country bits that are no
// country, a link of an unknown kind, countries on a botanical link. Empty
// when the record is written whole; WriteSources reports exactly these and
// leaves those parts out.
std::vector<std::string> UnwritableParts(const SpeciesRec& r);
std::vector<std::string> UnwritableParts(const NameLinkRec& r);

// The species file's block of one species as WriteSources writes it, made
// one at a time for a species table too large to hold whole. countries: the
// country table (its names are the growth areas' references).
using SpeciesBlockWriter = std::function<std::string(const SpeciesRec& species, std::vector<std::string>& faults)>;
SpeciesBlockWriter SpeciesBlocks(const std::vector<CountryRec>& countries);

// houtland.idx order: species number, kind, name number.
bool LinkOrder(const NameLinkRec& a, const NameLinkRec& b);
