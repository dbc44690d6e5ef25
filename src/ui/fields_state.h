#pragma once
// The tables of the field module, shared by its source files.
#include <vector>

#include "ui/fields_entry.h"

struct FieldTable {
  int Count = 0;
  int Current = 1;
  bool Esc_Exit = false;
  bool Tab_Exit = false;
  bool Fields_Created = false;
  bool Drawn = false;
  bool Insert_Mode = false;
  std::vector<EntryField> Fields;  // field id at Fields[id - 1]

  EntryField& Field(int id) { return Fields[static_cast<size_t>(id - 1)]; }
};

// The active table; fatal when no table exists to be active.
FieldTable& Active_Field_Table();
// A field of the active table; fatal before Create_Fields or out of range.
EntryField& Checked_Field(int id);
// Draws a field in the edit colours (active) or the field colours.
void Show_Field(const EntryField& f, bool active);
