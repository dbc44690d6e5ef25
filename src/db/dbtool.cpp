// The database tool's rebuild and its command dispatch.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "db/dbtool.h"
#include "db/exchange.h"
#include "platform/fatal_error.h"
#include "platform/dblock.h"
#include "platform/filename.h"
#include "platform/halt.h"
#include "platform/workdir.h"

namespace {

// The help and printer tables are rebuilt too when the database has them.
struct ExtraTable {
  const TableDef& def;
  DbTable table;
  std::vector<uint8_t> buffer;
};

void CloseAll(std::vector<ExtraTable>& extra) {
  CloseAllTables();
  for (ExtraTable& e : extra) TableClose(e.table);
}

void RebuildAll(std::vector<ExtraTable>& extra, std::ostream& out) {
  OpenAllTables([&extra] { CloseAll(extra); });
  for (ExtraTable& e : extra) OpenCatalogueTable(e.table, e.def, e.buffer.data());
  const std::vector<DbTable*> wood = WoodTableList();
  auto report = [&out](const std::string& name, DbTable& t) {
    TableRebuild(t);
    out << name << ": " << int(t.IndexCount) << " index" << (t.IndexCount == 1 ? "" : "es")
        << " rebuilt from " << LiveRecords(t) << " records\n";
  };
  for (size_t i = 0; i < wood.size(); ++i) report(WoodTables()[i].Name, *wood[i]);
  for (ExtraTable& e : extra) report(e.def.Name, e.table);
  CloseAll(extra);
}

}  // namespace

int Rebuild_Database(const std::string& dir, std::ostream& out, std::ostream& err) {
  WorkIn here(dir);
  if (!here.Entered()) {
    err << dir << ": " << here.Error() << '\n';
    return 1;
  }
  std::vector<ExtraTable> extra;
  extra.reserve(2);  // the tables must not move once their indexes are attached
  for (const TableDef* def : {&HelpTableDef(), &PrinterTableDef()})
    if (File_Name_Exists(def->DataFile))
      extra.push_back({*def, DbTable{}, std::vector<uint8_t>(def->RecordSize)});

  const std::function<void()> previousExit = Error_Exit;
  int result = 0;
  try {
    RebuildAll(extra, out);
  } catch (const ProgramHalt&) {
    err << dir << ": " << ErrorFileName << ": record " << ErrorRecord << ": code " << EngineError
        << ' ' << Engine_Error_Text(EngineError) << '\n';
    Reset_Errors();
    result = 1;
  }
  Error_Exit = previousExit;
  return result;
}

namespace {
int Usage(std::ostream& err) {
  err << "usage: tarvelomindax-db check DIR     verify every data and index file\n"
         "       tarvelomindax-db dump FILE     print a data or index file\n"
         "       tarvelomindax-db rebuild DIR   rebuild every index from its data file\n"
         "       tarvelomindax-db import DIR SRC   build the database in DIR from source files\n"
         "       tarvelomindax-db export DIR DEST  write the database in DIR as source files\n";
  return 2;
}
}  // namespace

int Run_Db_Tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  if (args.size() == 2 && command == "check") return Check_Database(args[1], out, err);
  if (args.size() == 2 && command == "dump") return Dump_File(args[1], out, err);
  if (args.size() == 2 && command == "rebuild")
    return With_Database_Lock(args[1], err, [&] { return Rebuild_Database(args[1], out, err); });
  if (args.size() == 3 && command == "import")
    return With_Database_Lock(args[1], err, [&] { return Import_Database(args[1], args[2]); });
  if (args.size() == 3 && command == "export") return Export_Database(args[1], args[2]);
  return Usage(err);
}
