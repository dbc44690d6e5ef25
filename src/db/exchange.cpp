// Import builds the database in a fresh directory beside the target and moves
// the finished files into place, so that a fault on the way (in the sources
// or in the engine) leaves the target as it was.
#include "db/exchange.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "db/exchange_source.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/fatal_error.h"
#include "platform/halt.h"
#include "platform/workdir.h"

namespace fs = std::filesystem;

namespace {

// Runs work on the open wood tables; an engine failure comes back as false
// with the engine's message on stderr.
template <typename Work>
bool WithTables(const std::string& where, Work work) {
  // Error_Exit is put back after success and after a halt alike, so the caller's handler survives
  // the work.
  const std::function<void()> previousExit = Error_Exit;
  bool ok = true;
  try {
    OpenAllTables([] { CloseAllTables(); });
    work();
    CloseAllTables();
  } catch (const ProgramHalt&) {
    // The message must be printed before Reset_Errors, as it is built from the global error
    // record.
    std::cerr << where << ": " << ErrorFileName << ": record " << ErrorRecord << ": code "
              << EngineError << ' ' << Engine_Error_Text(EngineError) << '\n';
    Reset_Errors();
    ok = false;
  }
  Error_Exit = previousExit;
  return ok;
}

// TableAdd is given no record, so each one is first copied into buffer, which must be the record
// buffer belonging to t.
template <typename Rec>
void AddAll(DbTable& t, Rec& buffer, const std::vector<Rec>& records) {
  for (const Rec& r : records) {
    buffer = r;
    TableAdd(t);
  }
}

// The reverse of AddAll: TableFirst and TableNext step through t in the order of the given index
// and each record is copied out of its buffer. Found ends the loop, at once for an empty table.
template <typename Rec>
void ReadAll(DbTable& t, int numberIndex, const Rec& buffer, std::vector<Rec>& records) {
  TableFirst(t, numberIndex);
  while (Found) {
    records.push_back(buffer);
    TableNext(t, numberIndex);
  }
}

// Number order, whatever the order of the index entries was.
void SortCanonically(SourceDatabase& db) {
  // The stable sort leaves records with equal numbers in the order they were read. Links are
  // sorted by LinkOrder instead.
  auto byNumber = [](auto& v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.Number < b.Number; });
  };
  byNumber(db.Species);
  byNumber(db.OtherNames);
  byNumber(db.Botanicals);
  byNumber(db.Countries);
  byNumber(db.Families);
  std::stable_sort(db.Links.begin(), db.Links.end(), LinkOrder);
}

bool ReadFiles(const fs::path& src, SourceTexts& files) {
  for (const char* name : SourceFiles) {
    std::ifstream in(src / name, std::ios::binary);
    if (!in) continue;  // reported as missing by the reader
    std::ostringstream text;
    text << in.rdbuf();
    files[name] = text.str();
  }
  return true;
}

// Every file of the six tables: data files and index files.
std::vector<std::string> DatabaseFiles() {
  std::vector<std::string> names;
  for (const TableDef& def : WoodTables()) {
    names.push_back(def.DataFile);
    for (const IndexDef& x : def.Indexes) names.push_back(x.FileName);
  }
  return names;
}

// Fills new tables in the work directory. The table files are named relative to the current
// directory, so here must stay alive until WithTables has closed them.
bool Build(const fs::path& work, const SourceDatabase& db, const std::string& where) {
  WorkIn here(work);
  if (!here.Entered()) {
    std::cerr << where << ": cannot work in " << work << '\n';
    return false;
  }
  return WithTables(where, [&db] {
    AddAll(Landen, Country, db.Countries);
    AddAll(Familie, Family, db.Families);
    AddAll(Botanie, Botanical, db.Botanicals);
    AddAll(Synoniem, OtherName, db.OtherNames);
    AddAll(houtnaam, Species, db.Species);
    AddAll(houtland, NameLink, db.Links);
  });
}

// Renames the finished files one by one over those of the same name in dir, stopping at the first
// that fails.
bool MoveInto(const fs::path& work, const fs::path& dir) {
  std::error_code ec;
  for (const std::string& name : DatabaseFiles()) {
    fs::rename(work / name, dir / name, ec);
    if (ec) {
      std::cerr << (dir / name).string() << ": " << ec.message() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int Import_Database(const std::string& dir, const std::string& src) {
  SourceTexts files;
  ReadFiles(src, files);
  SourceDatabase db;
  // All sources are read and all their errors printed before anything is created in dir.
  const std::vector<SourceError> errors = ReadSources(files, db);
  for (const SourceError& e : errors)
    std::cerr << (fs::path(src) / e.File).string() << (e.Line ? ":" + std::to_string(e.Line) : "")
              << ": " << e.Message << '\n';
  if (!errors.empty()) return 1;
  if (!fs::is_directory(dir)) {
    std::cerr << dir << ": not a directory\n";
    return 1;
  }
  // Lying inside dir, the work directory is normally on the same file system, which a rename
  // requires.
  const fs::path work = fs::path(dir) / ".tarvelo-import";
  std::error_code ec;
  // Clears what an interrupted import may have left; create_directory returns false for a
  // directory that already exists.
  fs::remove_all(work, ec);
  if (!fs::create_directory(work, ec)) {
    std::cerr << work.string() << ": " << ec.message() << '\n';
    return 1;
  }
  // Nothing is moved unless the whole build succeeded; the work directory is removed either way.
  const bool ok = Build(work, db, "import") && MoveInto(work, dir);
  fs::remove_all(work, ec);
  return ok ? 0 : 1;
}

int Export_Database(const std::string& dir, const std::string& dest) {
  // Checked before any table is opened, so a missing data file is named and nothing is written.
  for (const TableDef& def : WoodTables()) {
    if (!fs::exists(fs::path(dir) / def.DataFile)) {
      std::cerr << (fs::path(dir) / def.DataFile).string() << ": no such file\n";
      return 1;
    }
  }
  SourceDatabase db;
  {
    // Lives only in this block: the earlier working directory is back before dest is used, so a
    // relative dest means what the caller meant.
    WorkIn here(dir);
    if (!here.Entered()) {
      std::cerr << dir << ": cannot work in this directory\n";
      return 1;
    }
    const bool ok = WithTables("export", [&db] {
      ReadAll(houtnaam, 2, Species, db.Species);
      ReadAll(houtland, 1, NameLink, db.Links);
      ReadAll(Synoniem, 2, OtherName, db.OtherNames);
      ReadAll(Botanie, 2, Botanical, db.Botanicals);
      ReadAll(Landen, 2, Country, db.Countries);
      ReadAll(Familie, 1, Family, db.Families);
    });
    if (!ok) return 1;
  }
  SortCanonically(db);
  std::vector<std::string> faults;
  const SourceTexts files = WriteSources(db, faults);
  // Faults do not stop the export: the files are still written, but the exit code becomes 1.
  for (const std::string& f : faults) std::cerr << dir << ": " << f << '\n';
  std::error_code ec;
  fs::create_directories(dest, ec);
  for (const auto& [name, text] : files) {
    std::ofstream out(fs::path(dest) / name, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << (fs::path(dest) / name).string() << ": cannot be written\n";
      return 1;
    }
  }
  return faults.empty() ? 0 : 1;
}
