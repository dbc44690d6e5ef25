#include "shell/system_tables.h"

#include "shell/frame_hooks.h"
#include "shell/help_table.h"

namespace {
// The table the program holds for a catalogue entry, or nullptr.
DbTable* held_table(const TableDef* def) {
  const std::vector<TableDef>& wood = WoodTables();
  const std::vector<DbTable*> held = WoodTableList();
  for (size_t i = 0; i < wood.size(); ++i)
    if (&wood[i] == def) return held[i];
  if (def == &HelpTableDef()) return &helptxt;
  if (def == &PrinterTableDef() && Frame_Hooks.PrinterTable) return Frame_Hooks.PrinterTable();
  return nullptr;
}
}  // namespace

SystemTables::SystemTables() {
  for (const TableDef* def : AllTableDefs()) {
    DbTable* t = held_table(def);
    if (t == nullptr || !t->IsOpen) {
      Own& own = own_.emplace_back();
      own.Buffer.assign(def->RecordSize, 0);
      OpenCatalogueTable(own.Table, *def, own.Buffer.data());
      t = &own.Table;
    }
    tables_.push_back({def, t});
  }
}

SystemTables::~SystemTables() {
  for (Own& own : own_) TableClose(own.Table);
}
