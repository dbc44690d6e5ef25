/*
 * Holds the six wood tables with one global record buffer each, and describes every table as data:
 * file names, record size, index files and the functions that make their keys. Opening walks that
 * catalogue: open_all deals with an unfinished import move, clears the criteria and hands each
 * table with its definition and buffer to OpenCatalogueTable, which attaches the indexes. From
 * then on a key is computed from whatever record lies in the table's buffer. Definitions, tables
 * and buffers are matched by position alone, so their three lists must keep the same order.
 */
#include "db/tables.h"

#include <cstring>

#include <sstream>

#include "db/importmove.h"
#include "platform/fatal_error.h"
#include "platform/filename.h"
#include "text/textutil.h"

DbTable houtnaam, houtland, Synoniem, Botanie, Landen, Familie;
SpeciesRec Species;
NameLinkRec NameLink;
OtherNameRec OtherName;
BotanicalRec Botanical;
CountryRec Country;
FamilyRec Family;
CriteriaSet FirstCriteria, ExtraCriteria;

namespace {

// A name shorter than length gives a shorter key; nothing is padded here.
std::string name_key(const std::string& name, size_t length) {
  return UpperStr(name.substr(0, length));
}

int16_t int_at(const uint8_t* record, size_t offset) {
  int16_t v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

// Raw record bytes to the typed key function (the bytes need not be aligned).
template <class Rec, std::string (*KeyOf)(const Rec&)>
std::string from_bytes(const uint8_t* record) {
  Rec r;
  std::memcpy(&r, record, sizeof r);
  return KeyOf(r);
}

}  // namespace

std::string SpeciesNameKey(const SpeciesRec& r) { return name_key(r.TradeName.Str(), 5); }
std::string SpeciesNumberKey(const SpeciesRec& r) { return NumStr(r.Number, 5); }
// The mark comes first, so all unselected species sort before the selected ones, each group in
// number order: species 42 when selected gives "1   42".
std::string SelectionKey(const SpeciesRec& r) {
  return (r.Selected ? "1" : "0") + NumStr(r.Number, 5);
}
// Species 42, kind 1, name 7 gives "   42" + "1" + "    7", 11 characters. The links of a species
// thus lie together, first by kind and then by name number, and a key cut after the kind is the
// common prefix of such a group.
std::string NameLinkKey(const NameLinkRec& r) {
  return NumStr(r.SpeciesNumber, 5) + NumStr(r.Kind, 1) + NumStr(r.NameNumber, 5);
}
std::string OtherNameKey(const OtherNameRec& r) { return name_key(r.Name.Str(), 5); }
std::string OtherNumberKey(const OtherNameRec& r) { return NumStr(r.Number, 5); }
std::string BotanicalNameKey(const BotanicalRec& r) { return name_key(r.Name.Str(), 5); }
std::string BotanicalNumberKey(const BotanicalRec& r) { return NumStr(r.Number, 5); }
// Names hold up to 25 characters but the key only 20, so different countries can share a key.
std::string CountryNameKey(const CountryRec& r) { return name_key(r.Name.Str(), 20); }
std::string CountryNumberKey(const CountryRec& r) { return NumStr(r.Number, 3); }
std::string FamilyNumberKey(const FamilyRec& r) { return NumStr(r.Number, 4); }

// Help line: context at offset 4, line at offset 6. Printer: number at offset 4.
std::string HelpLineKey(const uint8_t* record) {
  return NumStr(int_at(record, 4), 3) + NumStr(int_at(record, 6), 2);
}
std::string PrinterKey(const uint8_t* record) { return NumStr(int_at(record, 4), 3); }

const std::vector<TableDef>& WoodTables() {
  // Each key length must equal the width its key function produces, such as 1 + 5 = 6 for
  // selectie.idx. The first entry has a role of its own: DatabaseSnapshot refuses a directory
  // without that data file, but accepts one that lacks the others.
  static const std::vector<TableDef> tables = {
      {"houtnaam", "houtnaam.dta", sizeof(SpeciesRec),
       {{"houtnaam.idx", 5, from_bytes<SpeciesRec, SpeciesNameKey>},
        {"houtnr.idx", 5, from_bytes<SpeciesRec, SpeciesNumberKey>},
        {"selectie.idx", 6, from_bytes<SpeciesRec, SelectionKey>}}},
      {"houtland", "houtland.dta", sizeof(NameLinkRec),
       {{"houtland.idx", 11, from_bytes<NameLinkRec, NameLinkKey>}}},
      {"Synoniem", "Synoniem.dta", sizeof(OtherNameRec),
       {{"Synoniem.idx", 5, from_bytes<OtherNameRec, OtherNameKey>},
        {"Synoninr.idx", 5, from_bytes<OtherNameRec, OtherNumberKey>}}},
      {"Botanie", "Botanie.dta", sizeof(BotanicalRec),
       {{"Botanie.idx", 5, from_bytes<BotanicalRec, BotanicalNameKey>},
        {"Botaninr.idx", 5, from_bytes<BotanicalRec, BotanicalNumberKey>}}},
      {"Landen", "Landen.dta", sizeof(CountryRec),
       {{"Landen.idx", 20, from_bytes<CountryRec, CountryNameKey>},
        {"Landennr.idx", 3, from_bytes<CountryRec, CountryNumberKey>}}},
      {"Familie", "Familie.dta", sizeof(FamilyRec),
       {{"Familie.idx", 4, from_bytes<FamilyRec, FamilyNumberKey>}}},
  };
  return tables;
}

const TableDef& HelpTableDef() {
  static const TableDef def{"helptxt", "helptxt.dta", 69, {{"helptxt.idx", 5, HelpLineKey}}};
  return def;
}

const TableDef& PrinterTableDef() {
  static const TableDef def{"TX_Print", "TX_Print.dta", 105, {{"TX_Print.idx", 3, PrinterKey}}};
  return def;
}

// The pointers stay valid because the definitions are function-level statics.
std::vector<const TableDef*> AllTableDefs() {
  std::vector<const TableDef*> all;
  for (const TableDef& s : WoodTables()) all.push_back(&s);
  all.push_back(&HelpTableDef());
  all.push_back(&PrinterTableDef());
  return all;
}

std::vector<DbTable*> WoodTableList() {
  return {&houtnaam, &houtland, &Synoniem, &Botanie, &Landen, &Familie};
}

namespace {
void* wood_buffer(size_t table) {
  void* buffers[] = {&Species, &NameLink, &OtherName, &Botanical, &Country, &Family};
  return buffers[table];
}
}  // namespace

void OpenCatalogueTable(DbTable& t, const TableDef& def, void* buffer, IndexFiles indexes) {
  TableInit(t, def.DataFile, buffer, def.RecordSize);
  // Both modes must be set before TableOpen, which is where the files are first touched.
  t.ReadOnly = indexes == IndexFiles::ReadOnly || indexes == IndexFiles::ReadOnlyOnUse;
  t.CheckIndexesOnUse = indexes == IndexFiles::ReadOnlyOnUse;
  TableOpen(t);
  // An incomplete record at the end is dropped before the indexes are built from the data file.
  if (indexes == IndexFiles::Remake) TableCutPartialRecord(t);
  for (const IndexDef& index : def.Indexes) {
    // A missing index file is built from the data file as it is attached.
    if (indexes == IndexFiles::Remake) Erase_File(index.FileName);
    // The builder is bound to this table: its buffer in, its CurrentKey out.
    RecordKey key = index.Key;
    // The table is captured by reference, so it must stay at the same address while its indexes
    // are attached; the key function is copied.
    TableAddIndex(t, index.FileName, [&t, key] { t.CurrentKey = key(t.Buffer); },
                  index.KeyLength);
  }
}

std::vector<std::string> TableFiles(const TableDef& def) {
  std::vector<std::string> names{def.DataFile};
  for (const IndexDef& x : def.Indexes) names.push_back(x.FileName);
  return names;
}

std::vector<std::string> WoodDatabaseFiles() {
  std::vector<std::string> names;
  for (const TableDef& def : WoodTables())
    for (const std::string& name : TableFiles(def)) names.push_back(name);
  return names;
}

namespace {
void open_all(std::function<void()> shut_down, IndexFiles indexes) {
  // Installed before the first step that can fail.
  Error_Exit = std::move(shut_down);
  std::ostringstream why;
  if (indexes == IndexFiles::ReadOnly || indexes == IndexFiles::ReadOnlyOnUse) {
    // Finishing the move would write, so reading only stops here, before a table is opened;
    // DatabaseSnapshot then falls back to a copy.
    if (File_Name_Exists(ImportMoveMark)) throw TableNeedsChange{ImportMoveMark};
  } else if (!FinishImportMove(".", why)) {
    EngineError = DosCode::CannotRename;
    Error_Location = 1;
    Engine_Error(ImportMoveMark, 0);
  }
  // All bytes zero means an empty name and no property, application or country bit set.
  std::memset(&FirstCriteria, 0, sizeof FirstCriteria);
  std::memset(&ExtraCriteria, 0, sizeof ExtraCriteria);
  const std::vector<TableDef>& defs = WoodTables();
  const std::vector<DbTable*> tables = WoodTableList();
  // When a table throws, those before it remain open, and the caller has to close them.
  for (size_t i = 0; i < defs.size(); ++i) OpenCatalogueTable(*tables[i], defs[i], wood_buffer(i), indexes);
}
}  // namespace

void OpenAllTables(std::function<void()> shut_down) { open_all(std::move(shut_down), IndexFiles::Open); }

void OpenAllTablesReadOnly(std::function<void()> shut_down, IndexFiles indexes) {
  open_all(std::move(shut_down), indexes);
}

void OpenAllTablesRemade(std::function<void()> shut_down) { open_all(std::move(shut_down), IndexFiles::Remake); }

void CloseAllTables() {
  for (DbTable* t : WoodTableList()) TableClose(*t);
}
