// The database tool's check: reads the stored files directly, for reading
// only (nothing here can end the program or change a file), and reports
// every inconsistency it finds.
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

using LiveRecords_t = std::map<int32_t, std::vector<uint8_t>>;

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

// Reads the data file and its live records; false when it cannot be read.
bool CheckDataFile(const std::string& dir, const TableDef& def, LiveRecords_t& live,
                   std::vector<std::string>& list) {
  Problems p{def.DataFile, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, def.DataFile), def.RecordSize, false, h, p)) return false;
  std::vector<std::string> chain;
  const std::set<int32_t> free = Check_Free_Chain(f, h, chain);
  AddAll(chain, p);
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    int32_t link = 0;
    if (uint16_t code = f.ReadLink(n, link); code != 0) {
      p.Add("record " + Num(n) + " kan niet worden gelezen (" + Code_Text(code) + ")");
      continue;
    }
    if (link == 0) {
      f.ReadRecord(n, live[n]);
    } else if (!free.count(n)) {
      p.Add("record " + Num(n) + " is vrij gemarkeerd (DeletedLink " + Num(link) +
            ") maar staat niet in de vrije keten");
    }
  }
  return true;
}

// The entries must be exactly the keys of the live records, each once.
void CheckEntries(const std::vector<PageEntry>& entries, const LiveRecords_t& live,
                  const IndexDef& index, Problems& p) {
  auto keyOf = [&](const std::vector<uint8_t>& rec) {
    return index.Key(rec.data()).substr(0, static_cast<size_t>(index.KeyLength));
  };
  std::map<std::pair<std::string, int32_t>, int> counts;
  for (const PageEntry& e : entries) ++counts[{e.Key, e.RecordRef}];
  std::set<int32_t> wrongKey;
  for (const auto& [entry, n] : counts) {
    const auto& [key, record] = entry;
    const std::string what = "ingang " + Quoted_Text(key) + " -> record " + Num(record);
    auto it = live.find(record);
    if (it == live.end()) {
      p.Add(what + ": geen record in gebruik");
    } else if (const std::string want = keyOf(it->second); want != key) {
      p.Add(what + ": de sleutel van het record is " + Quoted_Text(want));
      wrongKey.insert(record);
    } else if (n > 1) {
      p.Add(what + " komt " + Num(n) + " keer voor");
    }
  }
  for (const auto& [record, bytes] : live) {
    const std::string want = keyOf(bytes);
    if (!counts.count({want, record}) && !wrongKey.count(record))
      p.Add("record " + Num(record) + ": sleutel " + Quoted_Text(want) + " ontbreekt");
  }
}

void CheckIndexFile(const std::string& dir, const IndexDef& index, const LiveRecords_t& live,
                    bool dataRead, std::vector<std::string>& list) {
  Problems p{index.FileName, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, index.FileName), PageSize(index.KeyLength), true, h, p)) return;
  // Every index of the tables allows duplicate keys.
  const TreeCheck tree = Check_Index_Tree(f, h, index.KeyLength, true);
  AddAll(tree.Problems, p);
  if (dataRead) CheckEntries(tree.Entries, live, index, p);
}

// The live records of a wood table as their record type; empty when the
// data file cannot be read (its own check says why).
template <typename Rec>
std::vector<Rec> LiveOf(const std::string& dir, const TableDef& def) {
  std::vector<Rec> records;
  StoredFile f;
  if (f.Open(PathIn(dir, def.DataFile), def.RecordSize) != 0 || f.RecordSize() != sizeof(Rec)) return records;
  std::vector<uint8_t> bytes;
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    if (f.ReadRecord(n, bytes) != 0 || Deleted_Link(bytes.data()) != 0) continue;
    Rec r;
    std::memcpy(&r, bytes.data(), sizeof r);
    records.push_back(r);
  }
  return records;
}

template <typename Rec>
std::set<int32_t> NumbersOf(const std::vector<Rec>& records) {
  std::set<int32_t> numbers;
  for (const Rec& r : records) numbers.insert(r.Number);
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
  const auto species = LiveOf<SpeciesRec>(dir, t[0]);
  const auto links = LiveOf<NameLinkRec>(dir, t[1]);
  const auto others = LiveOf<OtherNameRec>(dir, t[2]);
  const auto botanicals = LiveOf<BotanicalRec>(dir, t[3]);
  const auto countries = NumbersOf(LiveOf<CountryRec>(dir, t[4]));
  const auto families = NumbersOf(LiveOf<FamilyRec>(dir, t[5]));
  const auto speciesNumbers = NumbersOf(species), otherNumbers = NumbersOf(others),
             botanicalNumbers = NumbersOf(botanicals);
  Problems ps{t[0].DataFile, list};
  // What export cannot write, so that a clean check means the export works.
  for (const SpeciesRec& s : species) {
    alignas(4) const CountrySet areas = s.GrowthAreas;
    CheckCountries(areas, countries, "soort " + Num(s.Number), ps);
    for (const std::string& part : Unwritable_Parts(s)) ps.Add(part);
  }
  Problems pl{t[1].DataFile, list};
  for (const NameLinkRec& l : links) {
    const int32_t speciesNumber = l.SpeciesNumber;
    const std::string what = "koppeling " + Num(speciesNumber) + "/" + Num(l.Kind) + "/" + Num(l.NameNumber);
    if (!speciesNumbers.count(speciesNumber)) pl.Add(what + ": soort " + Num(speciesNumber) + " bestaat niet");
    if (l.Kind == LinkOtherName && !otherNumbers.count(l.NameNumber))
      pl.Add(what + ": naam " + Num(l.NameNumber) + " bestaat niet in " + t[2].DataFile);
    if (l.Kind == LinkBotanical && !botanicalNumbers.count(l.NameNumber))
      pl.Add(what + ": botanische naam " + Num(l.NameNumber) + " bestaat niet");
    alignas(4) const CountrySet where = l.Countries;
    CheckCountries(where, countries, what, pl);
    for (const std::string& part : Unwritable_Parts(l)) pl.Add(part);
  }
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
  LiveRecords_t live;
  const bool dataRead = CheckDataFile(dir, def, live, list);
  for (const IndexDef& index : def.Indexes) {
    if (!File_Name_Exists(PathIn(dir, index.FileName)))
      list.push_back(index.FileName + ": ontbreekt");
    else
      CheckIndexFile(dir, index, live, dataRead, list);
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
