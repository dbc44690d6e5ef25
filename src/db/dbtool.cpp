// The database tool's rebuild, its command dispatch and what its commands share.
#include "db/dbtool.h"

#include <filesystem>
#include <ostream>

#include "db/exchange.h"
#include "engine/fileheader.h"
#include "engine/stored.h"
#include "platform/fatal_error.h"
#include "platform/cp437.h"
#include "platform/dblock.h"
#include "platform/filename.h"
#include "platform/halt.h"
#include "platform/workdir.h"

namespace {

// The help and printer tables are rebuilt too when the database has them.
struct ExtraTable {
  const TableDef& def;
  DbTable table;
  // OpenCatalogueTable is given this buffer's address, so it has its full def.RecordSize bytes
  // beforehand and must not be resized while the table is open.
  std::vector<uint8_t> buffer;
};

// Ends RebuildAll and is also the callback handed to OpenAllTablesRemade, which holds extra by
// reference; extra therefore lives in Rebuild_Database, outside the guarded work.
void CloseAll(std::vector<ExtraTable>& extra) {
  CloseAllTables();
  for (ExtraTable& e : extra) TableClose(e.table);
}

void RebuildAll(std::vector<ExtraTable>& extra, std::ostream& out) {
  // Each index file is made anew from its data file as the table is opened.
  OpenAllTablesRemade([&extra] { CloseAll(extra); });
  for (ExtraTable& e : extra) OpenCatalogueTable(e.table, e.def, e.buffer.data(), IndexFiles::Remake);
  const std::vector<DbTable*> wood = WoodTableList();
  auto report = [&out](const std::string& name, DbTable& t) {
    TableFlush(t);
    out << name << ": " << int(t.IndexCount) << (t.IndexCount == 1 ? " index" : " indexen")
        << " herbouwd uit " << LiveRecords(t) << " records\n";
  };
  // The two lists run parallel: entry i of wood must be the table that entry i of WoodTables()
  // defines, or report prints a count under the wrong name.
  for (size_t i = 0; i < wood.size(); ++i) report(WoodTables()[i].Name, *wood[i]);
  for (ExtraTable& e : extra) report(e.def.Name, e.table);
  CloseAll(extra);
}

}  // namespace

bool Run_Catching_Engine_Halt(const std::string& where, std::ostream& err, const std::function<void()>& work) {
  // work may install a handler of its own, so the caller's is copied first and put back after a
  // halt too.
  const std::function<void()> previousExit = Error_Exit;
  bool ok = true;
  try {
    work();
  } catch (const ProgramHalt&) {
    // The message reads the global error record, so it must be printed before Reset_Errors clears
    // it.
    err << where << ": " << ErrorFileName << ": record " << ErrorRecord << ": code " << EngineError << ' '
        << Engine_Error_Text(EngineError) << '\n';
    Reset_Errors();
    ok = false;
  }
  Error_Exit = previousExit;
  return ok;
}

std::string Quoted_Text(const std::string& cp437) {
  std::string quoted = "'";
  quoted += Cp437_To_Utf8(cp437);
  quoted += '\'';
  return quoted;
}

// The file system first rules out folders and empty files. Then record 0 is read twice: as
// HeaderBytes to learn the record size, and at that size to test the rest. An empty result can
// also mean that the file could not be opened, so a caller still has to check its own open.
std::string Not_A_Record_File(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string resolved = Resolve_File_Name(path);
  std::error_code ec;
  if (fs::is_directory(resolved, ec)) return "is een map";
  const auto size = fs::file_size(resolved, ec);
  if (ec) return "";  // not there or not readable: the open says which
  if (size == 0) return "bestand is leeg";
  StoredFile f;
  std::vector<uint8_t> bytes;
  if (size < HeaderBytes || f.Open(path, HeaderBytes) != 0 || f.ReadRecord(0, bytes) != 0)
    return size < HeaderBytes ? "geen gegevensbestand van dit systeem (te kort voor een kop)" : "";
  // The header record of a file of this system is zero after its fields.
  const StoredHeader h = Decode_Header(bytes.data());
  // The order of the tests matters: the record size found in the file is held to its limits and to
  // the file's size before it serves as the length for reopening. The upper limit is a page for
  // the longest key, because index files pass here too.
  bool fits = h.RecordSize >= MinRecordSize && h.RecordSize <= PageSize(MaxKeyLength) && size >= h.RecordSize &&
              h.FreeHead >= -1 && h.FreeCount >= 0 && h.RootPage >= 0 && f.Open(path, h.RecordSize) == 0 &&
              f.ReadRecord(0, bytes) == 0;
  // bytes now holds the whole first record: with a record size of HeaderBytes + 10 the last ten
  // bytes are tested, and a record no longer than the header leaves nothing to test.
  for (size_t i = HeaderBytes; fits && i < bytes.size(); ++i) fits = bytes[i] == 0;
  return fits ? "" : "geen gegevensbestand van dit systeem (de kop past bij geen recordbestand)";
}

int Rebuild_Database(const std::string& dir, std::ostream& out, std::ostream& err) {
  WorkIn here(dir);
  if (!here.Entered()) {
    err << dir << ": kan niet werken in deze map (" << here.Error() << ")\n";
    return 1;
  }
  std::vector<ExtraTable> extra;
  extra.reserve(2);  // the tables must not move once their indexes are attached
  // An absent help or printer file is passed over, so a rebuild does not create these tables.
  for (const TableDef* def : {&HelpTableDef(), &PrinterTableDef()})
    if (File_Name_Exists(def->DataFile))
      extra.push_back({*def, DbTable{}, std::vector<uint8_t>(def->RecordSize)});
  return Run_Catching_Engine_Halt(dir, err, [&] { RebuildAll(extra, out); }) ? 0 : 1;
}

namespace {
int Usage(std::ostream& err) {
  err << "gebruik: tarvelomindax-db check MAP          controleer elk gegevens- en indexbestand\n"
         "         tarvelomindax-db dump BESTAND      toon een gegevens- of indexbestand\n"
         "         tarvelomindax-db rebuild MAP       bouw elke index opnieuw uit zijn gegevensbestand\n"
         "         tarvelomindax-db import MAP BRON   bouw de database in MAP uit de bronbestanden\n"
         "         tarvelomindax-db export MAP DOEL   schrijf de database in MAP als bronbestanden\n"
         "         tarvelomindax-db sheet MAP NUMMER STROOM  druk het gegevensblad van een soort af in STROOM\n"
         "         tarvelomindax-db pdf STROOM PDF [MAP]  maak van een afgedrukte stroom een PDF (- leest stdin),\n"
         "                                            met de stuurcodes van de printer die in MAP gekozen is\n"
         "         tarvelomindax-db query MAP [criteria] [--near N] [--csv|--json]\n"
         "                                            de houtsoorten die aan de criteria voldoen\n"
         "         tarvelomindax-db like MAP SOORT [--top N] [--csv|--json]\n"
         "                                            de houtsoorten die het meest op SOORT lijken\n"
         "         tarvelomindax-db compare MAP SOORT SOORT... [--csv|--json]\n"
         "                                            houtsoorten naast elkaar\n"
         "         tarvelomindax-db sheet MAP SOORT [--pdf BESTAND]\n"
         "                                            het gegevensblad als tekst of als PDF\n"
         "criteria: --eigenschap \"NAAM=WAARDE[,WAARDE...]\" --toepassing TEKST --groeigebied LAND\n"
         "          --naamland LAND --familie FAMILIE (elk herhaalbaar)\n";
  return 2;
}
}  // namespace

// A command matches only with its exact number of arguments, the command word included: a lone
// "dump" has size 1, matches nothing and ends in Usage with 2, as an unknown word does.
int Run_Db_Tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  if (args.size() == 2 && command == "check") return Check_Database(args[1], out, err);
  if (args.size() == 2 && command == "dump") return Dump_File(args[1], out, err);
  // Rebuild and import write in the database directory, args[1] in both, and so run under its
  // lock; check, dump and export are called without it here.
  if (args.size() == 2 && command == "rebuild")
    return With_Database_Lock(args[1], err, [&] { return Rebuild_Database(args[1], out, err); });
  if (args.size() == 3 && command == "import")
    return With_Database_Lock(args[1], err, [&] { return Import_Database(args[1], args[2]); });
  if (args.size() == 3 && command == "export") return Export_Database(args[1], args[2]);
  return Usage(err);
}
