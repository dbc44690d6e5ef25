// The database tool's rebuild: every index made anew from its data file.
#include "cli/rebuild.h"

#include <ostream>

#include "db/tables.h"
#include "platform/filename.h"
#include "platform/workdir.h"
#include "table/engine_halt.h"

namespace {

// The help and printer tables are rebuilt too when the database has them.
struct ExtraTable {
  const TableDef& Def;
  DbTable Table;
  std::vector<uint8_t> Buffer;
};

void close_all(std::vector<ExtraTable>& extra) {
  CloseAllTables();
  for (ExtraTable& e : extra) TableClose(e.Table);
}

void rebuild_all(std::vector<ExtraTable>& extra, std::ostream& out) {
  // Each index file is made anew from its data file as the table is opened.
  OpenAllTablesRemade([&extra] { close_all(extra); });
  for (ExtraTable& e : extra) OpenCatalogueTable(e.Table, e.Def, e.Buffer.data(), IndexFiles::Remake);
  const std::vector<DbTable*> wood = WoodTableList();
  auto report = [&out](const std::string& name, DbTable& t) {
    TableFlush(t);
    out << name << ": " << int(t.IndexCount) << (t.IndexCount == 1 ? " index" : " indexen")
        << " herbouwd uit " << LiveRecords(t) << " records\n";
  };
  for (size_t i = 0; i < wood.size(); ++i) report(WoodTables()[i].Name, *wood[i]);
  for (ExtraTable& e : extra) report(e.Def.Name, e.Table);
  close_all(extra);
}

}  // namespace

int RebuildDatabase(const std::string& dir, std::ostream& out, std::ostream& err) {
  WorkIn here(dir);
  if (!here.Entered()) {
    err << dir << ": kan niet werken in deze map (" << here.Error() << ")\n";
    return 1;
  }
  std::vector<ExtraTable> extra;
  extra.reserve(2);  // the tables must not move once their indexes are attached
  for (const TableDef* def : {&HelpTableDef(), &PrinterTableDef()})
    if (File_Name_Exists(def->DataFile))
      extra.push_back({*def, DbTable{}, std::vector<uint8_t>(def->RecordSize)});
  return RunCatchingEngineHalt(dir, err, [&] { rebuild_all(extra, out); }) ? 0 : 1;
}
