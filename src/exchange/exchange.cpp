// Import builds the database in a fresh directory beside the target and moves
// the finished files into place, so that a fault on the way (in the sources
// or in the engine) leaves the target as it was. Export reads the data files
// as stored, for reading only, so it works on a database it may not change.
#include "exchange/exchange.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "table/engine_halt.h"
#include "table/record_file.h"
#include "exchange/help.h"
#include "exchange/printers.h"
#include "exchange/side_files.h"
#include "exchange/source.h"
#include "exchange/species_export.h"
#include "db/importmove.h"
#include "db/tables.h"
#include "text/textutil.h"
#include "engine/storedcheck.h"
#include "platform/filename.h"
#include "platform/workdir.h"

namespace fs = std::filesystem;

namespace {

// A message quoting source text, with every control character (C0, DEL and
// the C1 range, which terminals may take as escapes) shown as \xNN or \uNNNN.
std::string visible(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += "\\u00";
      out += hex[next >> 4];
      out += hex[next & 15];
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Faults of the sources shown one by one; the rest are counted.
constexpr size_t ShownFaults = 20;

template <typename Rec>
void add_all(DbTable& t, Rec& buffer, const std::vector<Rec>& records) {
  for (const Rec& r : records) {
    buffer = r;
    TableAdd(t);
  }
}

// Opens one data file as a file of this table; false (with the reason on
// stderr) when it cannot be read as one.
template <typename Rec>
bool open_live(const std::string& path, const TableDef& def, StoredFile& f) {
  static_assert(sizeof(Rec) >= DeletedLinkBytes);
  auto fail = [&path](const std::string& why) {
    std::cerr << path << ": " << why << '\n';
    return false;
  };
  if (const std::string fault = NotARecordFile(path); !fault.empty()) return fail(fault);
  StoredHeader h;
  uint16_t code = f.Open(path, def.RecordSize);
  if (code == 0) code = f.ReadHeader(h);
  if (code != 0) return fail("kan niet worden gelezen (" + CodeText(code) + ")");
  if (h.RecordSize != sizeof(Rec))
    return fail("recordlengte " + std::to_string(h.RecordSize) + ", verwacht " + std::to_string(sizeof(Rec)));
  return true;
}

// The live records of one data file; false (with the reason on stderr) when
// the file cannot be read as a file of this table.
template <typename Rec>
bool read_live(const fs::path& dir, const TableDef& def, std::vector<Rec>& records) {
  const std::string path = (dir / def.DataFile).string();
  auto fail = [&path](const std::string& why) {
    std::cerr << path << ": " << why << '\n';
    return false;
  };
  StoredFile f;
  if (!open_live<Rec>(path, def, f)) return false;
  uint16_t code = 0;
  std::vector<uint8_t> bytes;
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    if ((code = f.ReadRecord(n, bytes)) != 0)
      return fail("record " + std::to_string(n) + " kan niet worden gelezen (" + CodeText(code) + ")");
    if (DeletedLink(bytes.data()) != 0) continue;
    Rec r;
    std::memcpy(&r, bytes.data(), sizeof r);
    records.push_back(r);
  }
  return true;
}

// Every table but the species, which the export writes as it reads them.
bool read_database(const fs::path& dir, SourceDatabase& db) {
  const std::vector<TableDef>& t = WoodTables();
  StoredFile species;
  return open_live<SpeciesRec>((dir / t[0].DataFile).string(), t[0], species) && read_live(dir, t[1], db.Links) &&
         read_live(dir, t[2], db.OtherNames) && read_live(dir, t[3], db.Botanicals) &&
         read_live(dir, t[4], db.Countries) && read_live(dir, t[5], db.Families);
}

bool write_species(const fs::path& dir, const SourceDatabase& db, const fs::path& dest,
                  std::vector<std::string>& faults) {
  const fs::path target = dest / SpeciesFile;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  std::string error;
  const TableDef& def = WoodTables()[0];
  if (!WriteSpeciesSource((dir / def.DataFile).string(), def, db.Countries, out, faults, error)) {
    std::cerr << error << '\n';
    return false;
  }
  out.flush();
  if (out) return true;
  std::cerr << target.string() << ": kan niet worden geschreven\n";
  return false;
}

// Number order, whatever the order of the index entries was.
void sort_canonically(SourceDatabase& db) {
  auto by_number = [](auto& v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.Number < b.Number; });
  };
  by_number(db.Species);
  by_number(db.OtherNames);
  by_number(db.Botanicals);
  by_number(db.Countries);
  by_number(db.Families);
  std::stable_sort(db.Links.begin(), db.Links.end(), LinkOrder);
}

// Why the source file at path will not be read, or empty: it is there as a
// regular file of a bounded size, or it is not there at all (the reader
// reports a missing file).
std::string refused_source(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return "";
  // A FIFO would keep the import waiting for a writer; a directory or a
  // device holds no source text.
  if (fs::is_directory(st)) return "is een map";
  if (!fs::is_regular_file(st)) return "is geen gewoon bestand";
  const auto bytes = fs::file_size(path, ec);
  if (ec) return "";  // the read reports what is wrong
  if (bytes > MaxSourceBytes)
    return std::to_string(bytes) + " bytes; een bronbestand heeft er ten hoogste " + std::to_string(MaxSourceBytes);
  return "";
}

// Each source file that will not be read, said on stderr; true when there is none.
bool sources_readable(const fs::path& src) {
  std::vector<const char*> names(std::begin(SourceFiles), std::end(SourceFiles));
  names.push_back(HelpTextsFile);
  names.push_back(PrintersFile);
  for (const std::string& side : SideFiles()) names.push_back(side.c_str());
  bool readable = true;
  for (const char* name : names) {
    if (const std::string why = refused_source(src / name); !why.empty()) {
      std::cerr << (src / name).string() << ": " << why << '\n';
      readable = false;
    }
  }
  if (!readable) std::cerr << src.string() << ": er is niets geschreven\n";
  return readable;
}

// Every file but the species file, which is read as it goes.
void read_files(const fs::path& src, SourceTexts& files) {
  std::vector<const char*> names(std::begin(SourceFiles), std::end(SourceFiles));
  names.push_back(HelpTextsFile);  // optional: without it the help table is left alone
  names.push_back(PrintersFile);   // the same for the printer table
  for (const char* name : names) {
    if (std::string(name) == SpeciesFile) continue;
    // One that cannot be read is reported as missing by the reader.
    if (std::optional<std::string> text = ReadSideFile(src / name)) files[name] = std::move(*text);
  }
}

// The help texts when the sources or the database have them.
struct HelpSource {
  bool Present = false;
  std::vector<HelpLineRec> Lines;
};
// The printer definitions likewise.
struct PrinterSource {
  bool Present = false;
  std::vector<PrinterDef> Printers;
};

// The name indexes key on the first letters only, and equal keys follow record
// order; records written in order of the full name (numbers unchanged) make
// the lists of a fresh import show names that share those letters in full
// order. Records added later follow in the order they were added.
SourceDatabase in_full_name_order(SourceDatabase db) {
  auto by_name = [](auto& v, auto name) {
    std::stable_sort(v.begin(), v.end(),
                     [&name](const auto& a, const auto& b) { return UpperStr(name(a)) < UpperStr(name(b)); });
  };
  by_name(db.Species, [](const SpeciesRec& r) { return r.TradeName.Str(); });
  by_name(db.OtherNames, [](const OtherNameRec& r) { return r.Name.Str(); });
  by_name(db.Botanicals, [](const BotanicalRec& r) { return r.Name.Str(); });
  by_name(db.Countries, [](const CountryRec& r) { return r.Name.Str(); });
  return db;
}

bool build(const fs::path& work, const SourceDatabase& db, const HelpSource& help, const PrinterSource& printers,
           const std::string& where) {
  WorkIn here(work);
  if (!here.Entered()) {
    std::cerr << where << ": kan niet werken in " << work << '\n';
    return false;
  }
  return RunCatchingEngineHalt(where, std::cerr, [&db, &help, &printers] {
    OpenAllTables([] { CloseAllTables(); });
    add_all(Landen, Country, db.Countries);
    add_all(Familie, Family, db.Families);
    add_all(Botanie, Botanical, db.Botanicals);
    add_all(Synoniem, OtherName, db.OtherNames);
    add_all(houtnaam, Species, db.Species);
    add_all(houtland, NameLink, db.Links);
    CloseAllTables();
    if (help.Present) StoreHelpLines(help.Lines);
    if (printers.Present) StorePrinterTable(printers.Printers);
  });
}

// All or nothing: see importmove.h.
bool move_into(const fs::path& work, const fs::path& dir, const HelpSource& help, const PrinterSource& printers,
              const SourceTexts& side) {
  std::vector<std::string> names = WoodDatabaseFiles();
  for (const auto& [name, text] : side) names.push_back(name);
  if (help.Present)
    for (const std::string& name : HelpTableFiles()) names.push_back(name);
  if (printers.Present)
    for (const std::string& name : PrinterTableFiles()) names.push_back(name);
  return MoveIntoPlace(work.string(), dir.string(), names, std::cerr);
}

bool write_texts(const fs::path& work, const SourceTexts& texts) {
  for (const auto& [name, text] : texts) {
    std::ofstream out(work / name, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << (work / name).string() << ": kan niet worden geschreven\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int ImportDatabase(const std::string& dir, const std::string& src) {
  if (!sources_readable(src)) return 1;
  SourceTexts files;
  read_files(src, files);
  std::ifstream species(fs::path(src) / SpeciesFile, std::ios::binary);
  SourceDatabase db;
  std::vector<SourceError> errors = ReadSources(files, species ? &species : nullptr, db);
  HelpSource help;
  if (files.count(HelpTextsFile)) {
    help.Present = true;
    for (const SourceError& e : ReadHelpSource(files[HelpTextsFile], help.Lines)) errors.push_back(e);
  }
  PrinterSource printers;
  if (files.count(PrintersFile)) {
    printers.Present = true;
    for (const SourceError& e : ReadPrinterSource(files[PrintersFile], printers.Printers)) errors.push_back(e);
  }
  for (size_t i = 0; i < errors.size() && i < ShownFaults; ++i) {
    const SourceError& e = errors[i];
    std::cerr << (fs::path(src) / e.File).string() << (e.Line ? ":" + std::to_string(e.Line) : "")
              << ": " << visible(e.Message) << '\n';
  }
  if (errors.size() > ShownFaults)
    std::cerr << src << ": nog " << errors.size() - ShownFaults << " fouten, niet getoond\n";
  if (!errors.empty()) {
    std::cerr << src << ": " << errors.size() << (errors.size() == 1 ? " fout" : " fouten")
              << "; er is niets geschreven\n";
    return 1;
  }
  if (!fs::is_directory(dir)) {
    std::cerr << dir << ": geen map\n";
    return 1;
  }
  // A move that an earlier import did not finish is finished first: its files are complete.
  if (!FinishImportMove(dir, std::cerr)) return 1;
  const fs::path work = fs::path(dir) / ImportWorkDir;
  std::error_code ec;
  fs::remove_all(work, ec);
  if (!fs::create_directory(work, ec)) {
    std::cerr << work.string() << ": kan niet worden gemaakt (" << ec.message() << ")\n";
    return 1;
  }
  SourceTexts side;  // copied as they are: the tool reads them
  for (const std::string& name : SideFiles())
    if (std::optional<std::string> text = ReadSideFile(fs::path(src) / name)) side[name] = *text;
  const bool ok = build(work, in_full_name_order(std::move(db)), help, printers, "import") && write_texts(work, side) &&
                  move_into(work, dir, help, printers, side);
  // A move broken off after its mark keeps its files for the next start to finish.
  if (!File_Name_Exists((fs::path(dir) / ImportMoveMark).string())) fs::remove_all(work, ec);
  return ok ? 0 : 1;
}

int ExportDatabase(const std::string& dir, const std::string& dest) {
  if (!fs::is_directory(dir)) {
    std::cerr << dir << ": geen map\n";
    return 1;
  }
  for (const TableDef& def : WoodTables()) {
    if (!File_Name_Exists((fs::path(dir) / def.DataFile).string())) {
      std::cerr << (fs::path(dir) / def.DataFile).string() << ": bestaat niet\n";
      return 1;
    }
  }
  SourceDatabase db;
  if (!read_database(dir, db)) return 1;
  HelpSource help;
  help.Present = File_Name_Exists((fs::path(dir) / HelpTableDef().DataFile).string());
  if (help.Present && !read_live(dir, HelpTableDef(), help.Lines)) return 1;
  PrinterSource printers;
  printers.Present = File_Name_Exists((fs::path(dir) / PrinterTableDef().DataFile).string());
  if (printers.Present && !read_live(dir, PrinterTableDef(), printers.Printers)) return 1;
  std::stable_sort(printers.Printers.begin(), printers.Printers.end(),
                   [](const PrinterDef& a, const PrinterDef& b) { return a.Number < b.Number; });
  sort_canonically(db);
  std::vector<std::string> faults;
  SourceTexts files = WriteSources(db, faults);
  files.erase(SpeciesFile);
  std::error_code ec;
  fs::create_directories(dest, ec);
  if (!write_species(dir, db, dest, faults)) return 1;
  if (help.Present) files[HelpTextsFile] = WriteHelpSource(help.Lines, faults);
  if (printers.Present) files[PrintersFile] = WritePrinterSource(printers.Printers);
  for (const std::string& name : SideFiles())
    if (std::optional<std::string> text = ReadSideFile(fs::path(dir) / name)) files[name] = *text;
  for (const std::string& f : faults) std::cerr << dir << ": " << f << '\n';
  for (const auto& [name, text] : files) {
    std::ofstream out(fs::path(dest) / name, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << (fs::path(dest) / name).string() << ": kan niet worden geschreven\n";
      return 1;
    }
  }
  return faults.empty() ? 0 : 1;
}
