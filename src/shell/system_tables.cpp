#include "shell/system_tables.h"

#include "print/printers.h"
#include "shell/help_table.h"

namespace {
enum class Holder { Program, Nobody };

// The table the program holds for a catalogue entry; the printer table is
// the printing subsystem's while it has it open.
Holder held_table(const TableDef* def, DbTable*& table) {
  const std::vector<TableDef>& wood = WoodTables();
  const std::vector<DbTable*> held = WoodTableList();
  table = nullptr;
  for (size_t i = 0; i < wood.size(); ++i)
    if (&wood[i] == def) table = held[i];
  if (def == &HelpTableDef()) table = &helptxt;
  if (def == &PrinterTableDef()) table = &TX_Print;
  return table && table->IsOpen ? Holder::Program : Holder::Nobody;
}
}  // namespace

SystemTables::SystemTables() {
  for (const TableDef* def : AllTableDefs()) {
    DbTable* t = nullptr;
    switch (held_table(def, t)) {
      case Holder::Program: break;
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
