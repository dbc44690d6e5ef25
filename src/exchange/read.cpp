// Reading the source files one by one into the database in memory: every
// fault is reported with its file and line, and reading goes on so that one
// run shows them all (the checks of single cells are in exchange_reader.cpp).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <tuple>

#include "db/catalogue.h"
#include "exchange/cp437.h"
#include "exchange/csv.h"
#include "exchange/reader.h"
#include "exchange/source.h"

namespace {

// Starts a record with all its bytes zero, so fields that are not given stay 0. Suited only to
// plain record types that may be overwritten bytewise.
template <typename Rec>
Rec zeroed() {
  Rec r;
  std::memset(&r, 0, sizeof r);
  return r;
}

}  // namespace

// Countries and families: a number and a name, nothing else.
template <typename Rec>
void SourceReader::ReadNumberedNames(const char* file, long max_number, size_t max_name, Register& names,
                               std::vector<Rec>& records) {
  for (const CsvRow& row : Csv(file, {"nummer", "naam"}, names.Refused)) {
    long n = 0;
    std::string name;
    // The order matters: the checks stop at the first failure, so a row is entered in the register
    // only once its number and name are both accepted.
    if (!Number(file, row.Line, row.Fields[0], 1, max_number, n) ||
        !Name(file, row.Line, row.Fields[1], max_name, name) || !Enter(names, file, row.Line, n, name)) {
      names.Spoilt(row);
      continue;
    }
    auto r = zeroed<Rec>();
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    records.push_back(r);
  }
}

// Both maxima, 155 here and 9999 for families, fit the 16-bit number field, so the cast when
// storing loses nothing.
void SourceReader::ReadCountries(SourceDatabase& db) { ReadNumberedNames(CountriesFile, 155, 25, countries_, db.Countries); }

void SourceReader::ReadFamilies(SourceDatabase& db) { ReadNumberedNames(FamiliesFile, 9999, 20, families_, db.Families); }

// Needs the families to have been read, since the family column is looked up in their register.
void SourceReader::ReadBotanicals(SourceDatabase& db) {
  for (const CsvRow& row : Csv(BotanicalFile, {"nummer", "naam", "familie"}, botanicals_.Refused)) {
    long n = 0;
    std::string name;
    if (!Number(BotanicalFile, row.Line, row.Fields[0], 1, 32767, n) ||
        !Name(BotanicalFile, row.Line, row.Fields[1], 30, name)) {
      botanicals_.Spoilt(row);
      continue;
    }
    // The family is resolved before the name is entered. A row with an unresolved family (0) is
    // thus never entered as a good name, but goes to Spoilt like the other refused rows.
    const int family = Resolve(families_, BotanicalFile, row.Line, row.Fields[2]);
    if (family == 0 || !Enter(botanicals_, BotanicalFile, row.Line, n, name)) {
      botanicals_.Spoilt(row);
      continue;
    }
    auto r = zeroed<BotanicalRec>();
    // The check above allows at most 32767, the largest value of a 16-bit signed number.
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    r.FamilyNumber = static_cast<int16_t>(family);
    db.Botanicals.push_back(r);
  }
}

void SourceReader::ReadOtherNames(SourceDatabase& db) {
  for (const CsvRow& row : Csv(OtherNamesFile, {"nummer", "naam"}, others_.Refused)) {
    long n = 0;
    std::string name;
    if (!Number(OtherNamesFile, row.Line, row.Fields[0], 1, 32767, n) ||
        !Name(OtherNamesFile, row.Line, row.Fields[1], 31, name) ||
        !Enter(others_, OtherNamesFile, row.Line, n, name)) {
      others_.Spoilt(row);
      continue;
    }
    auto r = zeroed<OtherNameRec>();
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    db.OtherNames.push_back(r);
  }
}

// One "field: values" line of a species block: a property by its name or an
// application group by its heading; nummer and handelsnaam are read before.
void SourceReader::ReadSpeciesField(const BlockField& f, SpeciesRec& r) {
  // The result of the country check is not used here: ReadSpeciesBlock refuses the block when the
  // error list has grown.
  if (f.Name == "groeigebieden") {
    Countries(SpeciesFile, f.Line, f.Value, r.GrowthAreas);
    return;
  }
  const int property = PropertyNumber(f.Name);
  const int group = ApplicationGroupNumber(f.Name);
  if (property == 0 && group == 0) {
    Fail(SpeciesFile, f.Line, "veld \"" + Shortened(f.Name) + "\" is onbekend");
    return;
  }
  // Value k sets bit k - 1, so values 1 and 3 give binary 101, which is 5. An unknown value adds
  // no bit, and its fault makes the caller drop the whole block.
  PropertyMask mask = 0;
  for (const std::string& value : SplitValues(f.Value)) {
    const int k = property ? PropertyValueNumber(property, value)
                           : ApplicationItemNumber(group, value);
    if (k == 0)
      Fail(SpeciesFile, f.Line, "waarde \"" + Shortened(value) + "\" is onbekend bij " + f.Name);
    else
      mask |= PropertyMask{1} << (k - 1);
  }
  // A name that is both a property and an application group counts as a property, here as in the
  // lookup of its values.
  if (property)
    r.Properties[property - 1] = mask;
  else
    r.Applications[group - 1] = mask;
}

// The species file is read block by block as it streams in; what can only
// be known at its end (an empty file, no block at all) is decided there, and
// the faults are put in the order a whole reading would give them.
void SourceReader::ReadSpecies(SourceDatabase& db) {
  // Stays true on the early returns below. ReadLinks then keeps quiet about unknown species
  // numbers, as they would only repeat the one fault of this file.
  species_refused_ = true;
  std::optional<LineReader> lines;
  // A stream, when given, goes before a species text among the files.
  if (species_stream_) {
    lines.emplace(*species_stream_);
  } else if (const auto it = files_.find(SpeciesFile); it != files_.end()) {
    lines.emplace(it->second);
  } else {
    Fail(SpeciesFile, 0, "bestand ontbreekt");
    return;
  }
  // Marks where this file's faults begin. Block faults are added during the scan, while line
  // faults are known only afterwards and are inserted at this point, ahead of them but behind the
  // faults of earlier files.
  const size_t first = errors_.size();
  // Blocks are handled during the scan and need not be kept; accepted species are in the database
  // before the scan ends.
  const BlockScan scan = ScanBlocks(*lines, [&](const Block& block) { ReadSpeciesBlock(block, db); });
  if (scan.Empty) {
    Fail(SpeciesFile, 0, "bestand is leeg");
    return;
  }
  if (scan.Blocks == 0) {
    Fail(SpeciesFile, 0, "geen enkele regel \"veld: waarde\"; is dit een soortenbestand?");
    return;
  }
  species_refused_ = false;
  std::vector<SourceError> line_faults;
  for (const auto& [line, message] : scan.Errors) line_faults.push_back({SpeciesFile, line, message});
  errors_.insert(errors_.begin() + static_cast<std::ptrdiff_t>(first), line_faults.begin(), line_faults.end());
}

void SourceReader::ReadSpeciesBlock(const Block& block, SourceDatabase& db) {
  auto r = zeroed<SpeciesRec>();
  std::set<std::string> seen;
  long number = 0;
  bool named = false, numbered = false, ok = true;
  // Helper calls add their faults to the shared list, so its growth since this point tells whether
  // the block is good, without passing a result back from each field.
  const size_t before = errors_.size();
  for (const BlockField& f : block.Fields) {
    // A repeated field is not read again, and its fault alone is enough to refuse the block.
    if (!seen.insert(f.Name).second) {
      Fail(SpeciesFile, f.Line, "veld \"" + Shortened(f.Name) + "\" twee keer opgegeven");
      continue;
    }
    if (f.Name == "nummer") {
      numbered = Number(SpeciesFile, f.Line, f.Value, 1, 99999, number);
      ok = ok && numbered;
    } else if (f.Name == "handelsnaam") {
      std::string name;
      named = Name(SpeciesFile, f.Line, f.Value, 30, name);
      if (named) r.TradeName = name;
      ok = ok && named;
    } else {
      ReadSpeciesField(f, r);
    }
  }
  // A field that is present but wrong already has its own message, so missing ones are reported
  // only while number and trade name have shown no fault. If both are missing, both are reported.
  if (ok && !seen.count("nummer")) Fail(SpeciesFile, block.Line, "soort zonder nummer");
  if (ok && !seen.count("handelsnaam")) Fail(SpeciesFile, block.Line, "soort zonder handelsnaam");
  if (!numbered || errors_.size() != before) return;
  // Reached only by a block without faults, so a refused block does not occupy its number. Of two
  // good blocks with one number the first is kept.
  if (!species_.insert(number).second) {
    Fail(SpeciesFile, block.Line, "soortnummer " + std::to_string(number) + " komt twee keer voor");
    return;
  }
  r.Number = number;
  db.Species.push_back(r);
}

// Must run last: it looks up species, botanical names and other names in what the earlier readers
// registered.
void SourceReader::ReadLinks(SourceDatabase& db) {
  std::set<std::tuple<int32_t, int, int>> seen;
  bool refused = false;
  for (const CsvRow& row : Csv(LinksFile, {"soort", "type", "naam", "landen"}, refused)) {
    long species = 0;
    if (!Number(LinksFile, row.Line, row.Fields[0], 1, 99999, species)) continue;
    if (!species_.count(species)) {
      if (!species_refused_) Fail(LinksFile, row.Line, "soortnummer " + row.Fields[0] + " is onbekend");
      continue;
    }
    const std::string& type = row.Fields[1];
    if (type != "naam" && type != "botanisch") {
      Fail(LinksFile, row.Line, "type \"" + Shortened(type) + "\" is niet naam of botanisch");
      continue;
    }
    const bool other = type == "naam";
    // The type column decides which register the name is sought in; the same name in the other
    // register does not count.
    const int name = Resolve(other ? others_ : botanicals_, LinksFile, row.Line, row.Fields[2]);
    auto r = zeroed<NameLinkRec>();
    // Tested before the outcome of the name lookup, so countries at a botanical name are reported
    // even when that name is unresolved.
    if (!other && !SplitValues(row.Fields[3]).empty()) {
      Fail(LinksFile, row.Line, "een botanische naam heeft geen landen");
      continue;
    }
    // The countries are checked only when the name was found; either failure drops the row.
    if (name == 0 || !Countries(LinksFile, row.Line, row.Fields[3], r.Countries)) continue;
    r.Kind = other ? LinkOtherName : LinkBotanical;
    r.SpeciesNumber = species;
    r.NameNumber = static_cast<int16_t>(name);
    // The kind is part of the key because the two registers number separately: number 5 as other
    // name and number 5 as botanical name may both belong to one species.
    if (!seen.insert({int32_t(species), int(r.Kind), name}).second) {
      Fail(LinksFile, row.Line, "naam twee keer aan deze soort gekoppeld");
      continue;
    }
    db.Links.push_back(r);
  }
}

namespace {

template <typename Rec>
void by_number(std::vector<Rec>& v) {
  const auto less = [](const Rec& a, const Rec& b) { return a.Number < b.Number; };
  // Sources are written in number order; sorting them anyway would take a
  // second copy of the species.
  if (!std::is_sorted(v.begin(), v.end(), less)) std::stable_sort(v.begin(), v.end(), less);
}

}  // namespace

// The order of the readers follows their references: families before botanical names, and the name
// and species files before the links. On faults the database still holds the accepted records, so
// it is complete only when the returned list is empty.
std::vector<SourceError> SourceReader::Read(SourceDatabase& db) {
  db = SourceDatabase{};
  ReadCountries(db);
  ReadFamilies(db);
  ReadBotanicals(db);
  // Without the families no botanical name could be read: no link to one is reported.
  botanicals_.Refused = botanicals_.Refused || families_.Refused;
  ReadOtherNames(db);
  ReadSpecies(db);
  ReadLinks(db);
  by_number(db.Countries);
  by_number(db.Families);
  by_number(db.Botanicals);
  by_number(db.OtherNames);
  by_number(db.Species);
  // Links have no number of their own and follow LinkOrder instead.
  std::stable_sort(db.Links.begin(), db.Links.end(), LinkOrder);
  return errors_;
}

// Without a stream the species text has to be among the files. A new reader is made for each call,
// so registers and faults do not carry over from one reading to the next.
std::vector<SourceError> ReadSources(const SourceTexts& files, SourceDatabase& db) {
  return SourceReader(files, nullptr).Read(db);
}

std::vector<SourceError> ReadSources(const SourceTexts& files, std::istream* species, SourceDatabase& db) {
  return SourceReader(files, species).Read(db);
}
