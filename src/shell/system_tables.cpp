#include "shell/system_tables.h"

#include "shell/frame_hooks.h"
#include "shell/help_table.h"

namespace {
enum class Holder { Program, Nobody, Unknown };

// The table the program holds for a catalogue entry. The printing subsystem,
// once registered, holds the printer table; should it not say where, the
// table is left alone rather than opened a second time beside it.
Holder held_table(const TableDef* def, DbTable*& table) {
  const std::vector<TableDef>& wood = WoodTables();
  const std::vector<DbTable*> held = WoodTableList();
  table = nullptr;
  for (size_t i = 0; i < wood.size(); ++i)
    if (&wood[i] == def) table = held[i];
  if (def == &HelpTableDef()) table = &helptxt;
  if (def == &PrinterTableDef()) {
    if (ShellHooks.PrinterTable) table = ShellHooks.PrinterTable();
    else if (ShellHooks.PreparePrinters) return Holder::Unknown;
  }
  return table && table->IsOpen ? Holder::Program : Holder::Nobody;
}
}  // namespace

SystemTables::SystemTables() {
  for (const TableDef* def : AllTableDefs()) {
    DbTable* t = nullptr;
    switch (held_table(def, t)) {
      case Holder::Program: break;
      case Holder::Unknown: t = nullptr; break;
      case Holder::Nobody: {
        Own& own = own_.emplace_back();
        own.Buffer.assign(def->RecordSize, 0);
        OpenCatalogueTable(own.Table, *def, own.Buffer.data());
        t = &own.Table;
        break;
      }
    }
    tables_.push_back({def, t});
  }
}

SystemTables::~SystemTables() {
  for (Own& own : own_) TableClose(own.Table);
}
