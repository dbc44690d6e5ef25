#pragma once
// The six tables of the wood database with their global record buffers, and
// the catalogue of every table of the system: data file, record size, and
// per index its file, key length and key. The catalogue drives opening the
// tables and is what the database tool checks files against.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "table/dbtable.h"
#include "db/records.h"

// Each table's current record lives in its buffer (see dbtable.h).
extern DbTable houtnaam, houtland, Synoniem, Botanie, Landen, Familie;
extern SpeciesRec Species;
extern NameLinkRec NameLink;
extern OtherNameRec OtherName;
extern BotanicalRec Botanical;
extern CountryRec Country;
extern FamilyRec Family;

// The two sets of selection criteria; empty after OpenAllTables.
extern CriteriaSet FirstCriteria, ExtraCriteria;

// Index keys of a record. Names are upper-cased a..z only and cut, numbers
// right-aligned in spaces, so that text order is numeric order.
std::string SpeciesNameKey(const SpeciesRec& r);     // houtnaam.idx, 5
std::string SpeciesNumberKey(const SpeciesRec& r);   // houtnr.idx, 5
std::string SelectionKey(const SpeciesRec& r);       // selectie.idx, 6
std::string NameLinkKey(const NameLinkRec& r);       // houtland.idx, 11
std::string OtherNameKey(const OtherNameRec& r);     // Synoniem.idx, 5
std::string OtherNumberKey(const OtherNameRec& r);   // Synoninr.idx, 5
std::string BotanicalNameKey(const BotanicalRec& r); // Botanie.idx, 5
std::string BotanicalNumberKey(const BotanicalRec& r); // Botaninr.idx, 5
std::string CountryNameKey(const CountryRec& r);     // Landen.idx, 20
std::string CountryNumberKey(const CountryRec& r);   // Landennr.idx, 3
std::string FamilyNumberKey(const FamilyRec& r);     // Familie.idx, 4
// Help lines and printer definitions, from the integers of their raw records.
std::string HelpLineKey(const uint8_t* record);      // helptxt.idx, 5
std::string PrinterKey(const uint8_t* record);       // TX_Print.idx, 3

// The key of an index from a raw record of its table (RecordSize bytes).
using RecordKey = std::function<std::string(const uint8_t* record)>;

struct IndexDef {
  std::string FileName;
  int KeyLength;
  RecordKey Key;
};

struct TableDef {
  std::string Name;  // also the stem of the data file's name
  std::string DataFile;
  uint16_t RecordSize;
  std::vector<IndexDef> Indexes;  // in attachment order: index 1 first
};

// The six wood tables in opening order.
const std::vector<TableDef>& WoodTables();
const TableDef& HelpTableDef();
const TableDef& PrinterTableDef();
// All eight tables in the order in which the whole database is reorganised.
std::vector<const TableDef*> AllTableDefs();

// Open: index files are used as they are. Remake: every index file is made
// anew from the data file whatever it held (the tool's rebuild). ReadOnly:
// the table's files are used as they are and never written (DbTable::ReadOnly:
// what would need a change throws TableNeedsChange). ReadOnlyOnUse: the same,
// each index inspected at its first use (DbTable::CheckIndexesOnUse).
enum class IndexFiles { Open, Remake, ReadOnly, ReadOnlyOnUse };

// Sets up, opens (creating a missing data file) and attaches the indexes of
// one table; missing index files are made and built. The shell opens the help
// and printer tables this way with buffers of their own.
void OpenCatalogueTable(DbTable& t, const TableDef& def, void* buffer, IndexFiles indexes = IndexFiles::Open);

// The data file and the index files of one table.
std::vector<std::string> TableFiles(const TableDef& def);
// Every file of the six wood tables: data files and index files.
std::vector<std::string> WoodDatabaseFiles();

// Adds the records, in their order, to the table of def in the current
// directory (opened with a buffer of its own) and closes it again.
template <class Rec>
void StoreCatalogueTable(const TableDef& def, const std::vector<Rec>& records) {
  DbTable table;
  Rec buffer;
  OpenCatalogueTable(table, def, &buffer);
  for (const Rec& r : records) {
    buffer = r;
    TableAdd(table);
  }
  TableClose(table);
}

// Start-up: installs shutDown as Error_Exit, finishes an import whose move into
// place was broken off (importmove.h; a move that cannot be finished is fatal,
// code 17), empties the criteria sets and opens the six wood tables in catalogue order.
void OpenAllTables(std::function<void()> shut_down);
// The same, with every index file made anew (IndexFiles::Remake).
void OpenAllTablesRemade(std::function<void()> shut_down);
// The six wood tables opened where they are for reading only (IndexFiles::
// ReadOnly): the criteria sets emptied, nothing written. An import move left
// unfinished, like any table that would need a change, throws TableNeedsChange.
void OpenAllTablesReadOnly(std::function<void()> shut_down, IndexFiles indexes = IndexFiles::ReadOnly);
// Shutdown: closes the six wood tables in catalogue order.
void CloseAllTables();
// The six wood tables in catalogue order.
std::vector<DbTable*> WoodTableList();
