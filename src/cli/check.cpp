// The database tool's check: reads the stored files directly, for reading
// only (nothing here can end the program or change a file), and reports
// every inconsistency it finds.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "cli/check.h"
#include "cli/quote.h"
#include "db/tables.h"
#include "exchange/source.h"
#include "table/record_file.h"
#include "engine/storedcheck.h"
#include "db/importmove.h"
#include "platform/filename.h"

namespace {

struct Problems {
  std::string file;
  std::vector<std::string>& list;
  void Add(const std::string& message) { list.push_back(file + ": " + message); }
};

std::string Num(long long n) { return std::to_string(n); }

std::string PathIn(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

// Opens the file and checks its header (one that fits no file of this system,
// with bytes after its fields among others, is refused as a whole by
// Not_A_Record_File). Returns false when the file cannot be examined further.
bool CheckHeader(StoredFile& f, const std::string& path, uint16_t recordSize, bool isIndex,
                 StoredHeader& h, Problems& p) {
  if (const std::string fault = Not_A_Record_File(path); !fault.empty()) {
    p.Add(fault);
    return false;
  }
  if (uint16_t code = f.Open(path); code != 0) {
    p.Add("kan niet worden geopend (" + Code_Text(code) + ")");
    return false;
  }
  if (uint16_t code = f.ReadHeader(h); code != 0) {
    p.Add("kop kan niet worden gelezen (" + Code_Text(code) + ")");
    return false;
  }
  if (h.RecordSize != recordSize) {
    p.Add(std::string(isIndex ? "paginagrootte " : "recordlengte ") + Num(h.RecordSize) + ", verwacht " +
          Num(recordSize));
    return false;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(Resolve_File_Name(path), ec);
  if (!ec && bytes % recordSize != 0)
    p.Add("eindigt in een onvolledig record van " + Num(static_cast<long long>(bytes % recordSize)) + " bytes");
  if (!isIndex && h.RootPage != 0) p.Add("RootPage " + Num(h.RootPage) + " in een gegevensbestand");
  if (h.FreeCount < 0) p.Add("FreeCount " + Num(h.FreeCount) + " is negatief");
  return true;
}

void AddAll(const std::vector<std::string>& found, Problems& p) {
  for (const std::string& line : found) p.Add(line);
}

// Calls fn(n, bytes) for every record n >= 1 of the file, read in runs of
// records (never from a mapping of the whole file), so that no table is
// ever held whole; a record that cannot be read goes to unreadable(n, code).
template <typename Fn, typename Failed>
void ForEachRecord(StoredFile& f, Fn fn, Failed unreadable) {
  constexpr int32_t kRun = 256;
  std::vector<uint8_t> run(static_cast<size_t>(kRun) * f.RecordSize());
  for (int32_t n = 1; n < f.RecordCount();) {
    const int32_t want = std::min(kRun, f.RecordCount() - n);
    int32_t got = 0;
    if (f.ReadRecords(n, run.data(), want, got) != 0 || got <= 0) {
      // The run one record at a time, to name the record that fails.
      for (int32_t i = 0; i < want; ++i) {
        std::vector<uint8_t> bytes;
        if (const uint16_t code = f.ReadRecord(n + i, bytes); code != 0)
          unreadable(n + i, code);
        else
          fn(n + i, bytes.data());
      }
      n += want;
      continue;
    }
    for (int32_t i = 0; i < got; ++i) fn(n + i, run.data() + static_cast<size_t>(i) * f.RecordSize());
    n += got;
  }
}

template <typename Fn>
void ForEachRecord(StoredFile& f, Fn fn) {
  ForEachRecord(f, fn, [](int32_t, uint16_t) {});
}

// Checks the data file's records and free chain; false when it cannot be
// read. live := its live records.
bool CheckDataFile(const std::string& dir, const TableDef& def, std::vector<std::string>& list, size_t& live) {
  Problems p{def.DataFile, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, def.DataFile), def.RecordSize, false, h, p)) return false;
  std::vector<std::string> chain;
  const std::set<int32_t> free = Check_Free_Chain(f, h, chain);
  AddAll(chain, p);
  ForEachRecord(
      f,
      [&](int32_t n, const uint8_t* bytes) {
        const int32_t link = Deleted_Link(bytes);
        if (link == 0) ++live;
        if (link != 0 && !free.count(n))
          p.Add("record " + Num(n) + " is vrij gemarkeerd (DeletedLink " + Num(link) +
                ") maar staat niet in de vrije keten");
      },
      [&](int32_t n, uint16_t code) { p.Add("record " + Num(n) + " kan niet worden gelezen (" + Code_Text(code) + ")"); });
  return true;
}

// The entries must be exactly the keys of the live records, each once. The
// entries are put in (record, key) order and the data file is read along
// them; the findings come out as before: the entries' in key order, then the
// missing keys by record.
void CheckEntries(const std::string& dataFile, std::vector<PageEntry>& entries, const IndexDef& index,
                  Problems& p) {
  StoredFile f;
  if (f.Open(dataFile) != 0) return;
  std::sort(entries.begin(), entries.end(), [](const PageEntry& a, const PageEntry& b) {
    return a.RecordRef != b.RecordRef ? a.RecordRef < b.RecordRef : a.Key < b.Key;
  });
  std::vector<std::pair<std::pair<std::string, int32_t>, std::string>> onEntries;
  std::vector<std::string> missing;
  size_t next = 0;
  // The entry at next and its copies; next moves past them.
  auto take = [&entries, &next] {
    const size_t first = next;
    while (next < entries.size() && entries[next].RecordRef == entries[first].RecordRef &&
           entries[next].Key == entries[first].Key)
      ++next;
    return std::pair<const PageEntry&, int>{entries[first], static_cast<int>(next - first)};
  };
  auto what = [](const PageEntry& e) { return "ingang " + Quoted_Text(e.Key) + " -> record " + Num(e.RecordRef); };
  auto unused_until = [&](int32_t record) {
    while (next < entries.size() && entries[next].RecordRef < record) {
      const auto [e, count] = take();
      onEntries.push_back({{e.Key, e.RecordRef}, what(e) + ": geen record in gebruik"});
    }
  };
  ForEachRecord(f, [&](int32_t n, const uint8_t* bytes) {
    if (Deleted_Link(bytes) != 0) return;
    unused_until(n);
    const std::string want = index.Key(bytes).substr(0, static_cast<size_t>(index.KeyLength));
    bool found = false, wrongKey = false;
    while (next < entries.size() && entries[next].RecordRef == n) {
      const auto [e, count] = take();
      if (e.Key != want) {
        onEntries.push_back({{e.Key, n}, what(e) + ": de sleutel van het record is " + Quoted_Text(want)});
        wrongKey = true;
        continue;
      }
      found = true;
      if (count > 1) onEntries.push_back({{e.Key, n}, what(e) + " komt " + Num(count) + " keer voor"});
    }
    if (!found && !wrongKey) missing.push_back("record " + Num(n) + ": sleutel " + Quoted_Text(want) + " ontbreekt");
  });
  unused_until(INT32_MAX);
  std::sort(onEntries.begin(), onEntries.end());
  for (const auto& [where, message] : onEntries) p.Add(message);
  for (const std::string& message : missing) p.Add(message);
}

void CheckIndexFile(const std::string& dir, const TableDef& def, const IndexDef& index, bool dataRead,
                    size_t live, std::vector<std::string>& list) {
  Problems p{index.FileName, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, index.FileName), PageSize(index.KeyLength), true, h, p)) return;
  TreeWalkOptions how;
  how.ExpectedEntries = live;
  // Every index of the tables allows duplicate keys.
  TreeCheck tree = Check_Index_Tree(f, h, index.KeyLength, true, how);
  AddAll(tree.Problems, p);
  if (dataRead) CheckEntries(PathIn(dir, def.DataFile), tree.Entries, index, p);
}

// Calls fn(record) for every live record of a wood table as its record
// type; nothing when the data file cannot be read (its own check says why).
template <typename Rec, typename Fn>
void ForEachLive(const std::string& dir, const TableDef& def, Fn fn) {
  StoredFile f;
  if (f.Open(PathIn(dir, def.DataFile), def.RecordSize) != 0 || f.RecordSize() != sizeof(Rec)) return;
  ForEachRecord(f, [&fn](int32_t, const uint8_t* bytes) {
    if (Deleted_Link(bytes) != 0) return;
    Rec r;
    std::memcpy(&r, bytes, sizeof r);
    fn(r);
  });
}

template <typename Rec>
std::set<int32_t> NumbersOf(const std::string& dir, const TableDef& def) {
  std::set<int32_t> numbers;
  ForEachLive<Rec>(dir, def, [&numbers](const Rec& r) { numbers.insert(int32_t{r.Number}); });
  return numbers;
}

// Countries of a set that no country record names.
void CheckCountries(const CountrySet& set, const std::set<int32_t>& countries, const std::string& what,
                    Problems& p) {
  for (int n = 1; n <= 155; ++n)
    if (InCountrySet(set, n) && !countries.count(n)) p.Add(what + ": land " + Num(n) + " bestaat niet");
}

}  // namespace

// What ties the tables together: each table can be sound on its own while a
// mix of old and new tables is not.
std::vector<std::string> Check_Ties(const std::string& dir) {
  std::vector<std::string> list;
  const std::vector<TableDef>& t = WoodTables();
  const auto countries = NumbersOf<CountryRec>(dir, t[4]);
  const auto families = NumbersOf<FamilyRec>(dir, t[5]);
  const auto otherNumbers = NumbersOf<OtherNameRec>(dir, t[2]);
  std::vector<BotanicalRec> botanicals;
  ForEachLive<BotanicalRec>(dir, t[3], [&botanicals](const BotanicalRec& b) { botanicals.push_back(b); });
  std::set<int32_t> botanicalNumbers;
  for (const BotanicalRec& b : botanicals) botanicalNumbers.insert(int32_t{b.Number});
  // The species numbers, sorted, as the one list that grows with the table.
  std::vector<int32_t> speciesNumbers;
  Problems ps{t[0].DataFile, list};
  // What export cannot write, so that a clean check means the export works.
  ForEachLive<SpeciesRec>(dir, t[0], [&](const SpeciesRec& s) {
    speciesNumbers.push_back(int32_t{s.Number});
    alignas(4) const CountrySet areas = s.GrowthAreas;
    CheckCountries(areas, countries, "soort " + Num(s.Number), ps);
    for (const std::string& part : Unwritable_Parts(s)) ps.Add(part);
  });
  std::sort(speciesNumbers.begin(), speciesNumbers.end());
  Problems pl{t[1].DataFile, list};
  ForEachLive<NameLinkRec>(dir, t[1], [&](const NameLinkRec& l) {
    const int32_t speciesNumber = l.SpeciesNumber;
    const std::string what = "koppeling " + Num(speciesNumber) + "/" + Num(l.Kind) + "/" + Num(l.NameNumber);
    if (!std::binary_search(speciesNumbers.begin(), speciesNumbers.end(), speciesNumber)) pl.Add(what + ": soort " + Num(speciesNumber) + " bestaat niet");
    if (l.Kind == LinkOtherName && !otherNumbers.count(l.NameNumber))
      pl.Add(what + ": naam " + Num(l.NameNumber) + " bestaat niet in " + t[2].DataFile);
    if (l.Kind == LinkBotanical && !botanicalNumbers.count(l.NameNumber))
      pl.Add(what + ": botanische naam " + Num(l.NameNumber) + " bestaat niet");
    alignas(4) const CountrySet where = l.Countries;
    CheckCountries(where, countries, what, pl);
    for (const std::string& part : Unwritable_Parts(l)) pl.Add(part);
  });
  Problems pb{t[3].DataFile, list};
  for (const BotanicalRec& b : botanicals)
    if (!families.count(b.FamilyNumber))
      pb.Add("botanische naam " + Num(b.Number) + ": familie " + Num(b.FamilyNumber) + " bestaat niet");
  if (File_Name_Exists(PathIn(dir, Import_Move_Mark)))
    list.push_back(std::string(Import_Move_Mark) + ": een import is niet afgemaakt; de volgende start maakt hem af");
  return list;
}

std::vector<std::string> Check_Table(const std::string& dir, const TableDef& def) {
  std::vector<std::string> list;
  const bool optional = &def == &HelpTableDef() || &def == &PrinterTableDef();
  const bool dataPresent = File_Name_Exists(PathIn(dir, def.DataFile));
  if (!dataPresent) {
    if (!optional) list.push_back(def.DataFile + ": ontbreekt");
    return list;
  }
  size_t live = 0;
  const bool dataRead = CheckDataFile(dir, def, list, live);
  for (const IndexDef& index : def.Indexes) {
    if (!File_Name_Exists(PathIn(dir, index.FileName)))
      list.push_back(index.FileName + ": ontbreekt");
    else
      CheckIndexFile(dir, def, index, dataRead, live, list);
  }
  return list;
}

int Check_Database(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(dir)) {
    err << dir << ": geen map\n";
    return 1;
  }
  size_t problems = 0;
  std::vector<std::string> lines;
  for (const TableDef* def : AllTableDefs())
    for (const std::string& line : Check_Table(dir, *def)) lines.push_back(line);
  for (const std::string& line : Check_Ties(dir)) lines.push_back(line);
  for (const std::string& line : lines) {
    out << line << '\n';
    ++problems;
  }
  if (problems == 0)
    err << "geen problemen in " << dir << '\n';
  else
    err << problems << (problems == 1 ? " probleem" : " problemen") << " in " << dir << '\n';
  return problems == 0 ? 0 : 1;
}
