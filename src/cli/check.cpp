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
  std::string File;
  std::vector<std::string>& List;
  void Add(const std::string& message) { List.push_back(File + ": " + message); }
};

std::string num(long long n) { return std::to_string(n); }

std::string path_in(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

// Opens the file and checks its header (one that fits no file of this system,
// with bytes after its fields among others, is refused as a whole by
// Not_A_Record_File). Returns false when the file cannot be examined further.
bool check_header(StoredFile& f, const std::string& path, uint16_t record_size, bool is_index,
                 StoredHeader& h, Problems& p) {
  if (const std::string fault = NotARecordFile(path); !fault.empty()) {
    p.Add(fault);
    return false;
  }
  if (uint16_t code = f.Open(path); code != 0) {
    p.Add("kan niet worden geopend (" + CodeText(code) + ")");
    return false;
  }
  if (uint16_t code = f.ReadHeader(h); code != 0) {
    p.Add("kop kan niet worden gelezen (" + CodeText(code) + ")");
    return false;
  }
  if (h.RecordSize != record_size) {
    p.Add(std::string(is_index ? "paginagrootte " : "recordlengte ") + num(h.RecordSize) + ", verwacht " +
          num(record_size));
    return false;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(Resolve_File_Name(path), ec);
  if (!ec && bytes % record_size != 0)
    p.Add("eindigt in een onvolledig record van " + num(static_cast<long long>(bytes % record_size)) + " bytes");
  if (!is_index && h.RootPage != 0) p.Add("RootPage " + num(h.RootPage) + " in een gegevensbestand");
  if (h.FreeCount < 0) p.Add("FreeCount " + num(h.FreeCount) + " is negatief");
  return true;
}

void add_all(const std::vector<std::string>& found, Problems& p) {
  for (const std::string& line : found) p.Add(line);
}

// Calls fn(n, bytes) for every record n >= 1 of the file, read in runs of
// records (never from a mapping of the whole file), so that no table is
// ever held whole; a record that cannot be read goes to unreadable(n, code).
template <typename Fn, typename Failed>
void for_each_record(StoredFile& f, Fn fn, Failed unreadable) {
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
void for_each_record(StoredFile& f, Fn fn) {
  for_each_record(f, fn, [](int32_t, uint16_t) {});
}

// Checks the data file's records and free chain; false when it cannot be
// read. live := its live records.
bool check_data_file(const std::string& dir, const TableDef& def, std::vector<std::string>& list, size_t& live) {
  Problems p{def.DataFile, list};
  StoredFile f;
  StoredHeader h;
  if (!check_header(f, path_in(dir, def.DataFile), def.RecordSize, false, h, p)) return false;
  std::vector<std::string> chain;
  const std::set<int32_t> free = CheckFreeChain(f, h, chain);
  add_all(chain, p);
  for_each_record(
      f,
      [&](int32_t n, const uint8_t* bytes) {
        const int32_t link = DeletedLink(bytes);
        if (link == 0) ++live;
        if (link != 0 && !free.count(n))
          p.Add("record " + num(n) + " is vrij gemarkeerd (DeletedLink " + num(link) +
                ") maar staat niet in de vrije keten");
      },
      [&](int32_t n, uint16_t code) { p.Add("record " + num(n) + " kan niet worden gelezen (" + CodeText(code) + ")"); });
  return true;
}

// The entries must be exactly the keys of the live records, each once. The
// entries are put in (record, key) order and the data file is read along
// them; the findings come out as before: the entries' in key order, then the
// missing keys by record.
void check_entries(const std::string& data_file, std::vector<PageEntry>& entries, const IndexDef& index,
                  Problems& p) {
  StoredFile f;
  if (f.Open(data_file) != 0) return;
  std::sort(entries.begin(), entries.end(), [](const PageEntry& a, const PageEntry& b) {
    return a.RecordRef != b.RecordRef ? a.RecordRef < b.RecordRef : a.Key < b.Key;
  });
  std::vector<std::pair<std::pair<std::string, int32_t>, std::string>> on_entries;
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
  auto what = [](const PageEntry& e) { return "ingang " + QuotedText(e.Key) + " -> record " + num(e.RecordRef); };
  auto unused_until = [&](int32_t record) {
    while (next < entries.size() && entries[next].RecordRef < record) {
      const auto [e, count] = take();
      on_entries.push_back({{e.Key, e.RecordRef}, what(e) + ": geen record in gebruik"});
    }
  };
  for_each_record(f, [&](int32_t n, const uint8_t* bytes) {
    if (DeletedLink(bytes) != 0) return;
    unused_until(n);
    const std::string want = index.Key(bytes).substr(0, static_cast<size_t>(index.KeyLength));
    bool found = false, wrong_key = false;
    while (next < entries.size() && entries[next].RecordRef == n) {
      const auto [e, count] = take();
      if (e.Key != want) {
        on_entries.push_back({{e.Key, n}, what(e) + ": de sleutel van het record is " + QuotedText(want)});
        wrong_key = true;
        continue;
      }
      found = true;
      if (count > 1) on_entries.push_back({{e.Key, n}, what(e) + " komt " + num(count) + " keer voor"});
    }
    if (!found && !wrong_key) missing.push_back("record " + num(n) + ": sleutel " + QuotedText(want) + " ontbreekt");
  });
  unused_until(INT32_MAX);
  std::sort(on_entries.begin(), on_entries.end());
  for (const auto& [where, message] : on_entries) p.Add(message);
  for (const std::string& message : missing) p.Add(message);
}

void check_index_file(const std::string& dir, const TableDef& def, const IndexDef& index, bool data_read,
                    size_t live, std::vector<std::string>& list) {
  Problems p{index.FileName, list};
  StoredFile f;
  StoredHeader h;
  if (!check_header(f, path_in(dir, index.FileName), PageSize(index.KeyLength), true, h, p)) return;
  TreeWalkOptions how;
  how.ExpectedEntries = live;
  // Every index of the tables allows duplicate keys.
  TreeCheck tree = CheckIndexTree(f, h, index.KeyLength, true, how);
  add_all(tree.Problems, p);
  if (data_read) check_entries(path_in(dir, def.DataFile), tree.Entries, index, p);
}

// Calls fn(record) for every live record of a wood table as its record
// type; nothing when the data file cannot be read (its own check says why).
template <typename Rec, typename Fn>
void for_each_live(const std::string& dir, const TableDef& def, Fn fn) {
  StoredFile f;
  if (f.Open(path_in(dir, def.DataFile), def.RecordSize) != 0 || f.RecordSize() != sizeof(Rec)) return;
  for_each_record(f, [&fn](int32_t, const uint8_t* bytes) {
    if (DeletedLink(bytes) != 0) return;
    Rec r;
    std::memcpy(&r, bytes, sizeof r);
    fn(r);
  });
}

template <typename Rec>
std::set<int32_t> numbers_of(const std::string& dir, const TableDef& def) {
  std::set<int32_t> numbers;
  for_each_live<Rec>(dir, def, [&numbers](const Rec& r) { numbers.insert(int32_t{r.Number}); });
  return numbers;
}

// Countries of a set that no country record names.
void check_countries(const CountrySet& set, const std::set<int32_t>& countries, const std::string& what,
                    Problems& p) {
  for (int n = 1; n <= 155; ++n)
    if (InCountrySet(set, n) && !countries.count(n)) p.Add(what + ": land " + num(n) + " bestaat niet");
}

}  // namespace

// What ties the tables together: each table can be sound on its own while a
// mix of old and new tables is not.
std::vector<std::string> CheckTies(const std::string& dir) {
  std::vector<std::string> list;
  const std::vector<TableDef>& t = WoodTables();
  const auto countries = numbers_of<CountryRec>(dir, t[4]);
  const auto families = numbers_of<FamilyRec>(dir, t[5]);
  const auto other_numbers = numbers_of<OtherNameRec>(dir, t[2]);
  std::vector<BotanicalRec> botanicals;
  for_each_live<BotanicalRec>(dir, t[3], [&botanicals](const BotanicalRec& b) { botanicals.push_back(b); });
  std::set<int32_t> botanical_numbers;
  for (const BotanicalRec& b : botanicals) botanical_numbers.insert(int32_t{b.Number});
  // The species numbers, sorted, as the one list that grows with the table.
  std::vector<int32_t> species_numbers;
  Problems ps{t[0].DataFile, list};
  // What export cannot write, so that a clean check means the export works.
  for_each_live<SpeciesRec>(dir, t[0], [&](const SpeciesRec& s) {
    species_numbers.push_back(int32_t{s.Number});
    alignas(4) const CountrySet areas = s.GrowthAreas;
    check_countries(areas, countries, "soort " + num(s.Number), ps);
    for (const std::string& part : UnwritableParts(s)) ps.Add(part);
  });
  std::sort(species_numbers.begin(), species_numbers.end());
  Problems pl{t[1].DataFile, list};
  for_each_live<NameLinkRec>(dir, t[1], [&](const NameLinkRec& l) {
    const int32_t species_number = l.SpeciesNumber;
    const std::string what = "koppeling " + num(species_number) + "/" + num(l.Kind) + "/" + num(l.NameNumber);
    if (!std::binary_search(species_numbers.begin(), species_numbers.end(), species_number)) pl.Add(what + ": soort " + num(species_number) + " bestaat niet");
    if (l.Kind == LinkOtherName && !other_numbers.count(l.NameNumber))
      pl.Add(what + ": naam " + num(l.NameNumber) + " bestaat niet in " + t[2].DataFile);
    if (l.Kind == LinkBotanical && !botanical_numbers.count(l.NameNumber))
      pl.Add(what + ": botanische naam " + num(l.NameNumber) + " bestaat niet");
    alignas(4) const CountrySet where = l.Countries;
    check_countries(where, countries, what, pl);
    for (const std::string& part : UnwritableParts(l)) pl.Add(part);
  });
  Problems pb{t[3].DataFile, list};
  for (const BotanicalRec& b : botanicals)
    if (!families.count(b.FamilyNumber))
      pb.Add("botanische naam " + num(b.Number) + ": familie " + num(b.FamilyNumber) + " bestaat niet");
  if (File_Name_Exists(path_in(dir, ImportMoveMark)))
    list.push_back(std::string(ImportMoveMark) + ": een import is niet afgemaakt; de volgende start maakt hem af");
  return list;
}

std::vector<std::string> CheckTable(const std::string& dir, const TableDef& def) {
  std::vector<std::string> list;
  const bool optional = &def == &HelpTableDef() || &def == &PrinterTableDef();
  const bool data_present = File_Name_Exists(path_in(dir, def.DataFile));
  if (!data_present) {
    if (!optional) list.push_back(def.DataFile + ": ontbreekt");
    return list;
  }
  size_t live = 0;
  const bool data_read = check_data_file(dir, def, list, live);
  for (const IndexDef& index : def.Indexes) {
    if (!File_Name_Exists(path_in(dir, index.FileName)))
      list.push_back(index.FileName + ": ontbreekt");
    else
      check_index_file(dir, def, index, data_read, live, list);
  }
  return list;
}

int CheckDatabase(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(dir)) {
    err << dir << ": geen map\n";
    return 1;
  }
  size_t problems = 0;
  std::vector<std::string> lines;
  for (const TableDef* def : AllTableDefs())
    for (const std::string& line : CheckTable(dir, *def)) lines.push_back(line);
  for (const std::string& line : CheckTies(dir)) lines.push_back(line);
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
