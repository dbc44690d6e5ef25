#pragma once
// Small pieces shared by the maintenance lists and editors.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/keyboard.h"

struct DbTable;

// Positions index `index` of the table on the record in its buffer (record
// CurrentRecord), also when other records share its key, so that a browse
// list started now goes on from that record in that order.
void StandOnRecord(DbTable& t, int index);

// A refusal in the style of the field module: the field beep, then the text
// centred on row 23 until a key, which is returned.
uint8_t RefusalMessage(const std::string& text);

// Writes a list line in the edit colours (highlighted) or the field colours.
void PutListLine(int column, int row, bool highlighted, const std::string& text);

// The keys under a list on row 23: each key highlighted at its column, what
// it does in plain text right after it.
struct KeyLegend {
  int Column;
  const char* Key;
  const char* Text;
};
void PaintKeyLegend(std::initializer_list<KeyLegend> keys);

// The keys under a browse list on row 23: Enter with what it does, F2 with
// "=Zoeken", each at its column.
void PaintListKeys(int enter, int select, int f2, int find, const char* select_text);

// The key loop of the list editors: the line under the cursor is highlighted
// while a key is read; F4 adds, F6 removes, Up and Down move, and any other
// key goes to `other`, which may change Last_Key. Ends with the key that
// `ends` accepts in Last_Key.
template <class Editor, class Other>
void RunListEditor(Editor& ed, bool (*ends)(uint8_t), Other other) {
  do {
    ed.PutLine(true);
    Last_Key = Read_Key();
    ed.PutLine(false);
    switch (Last_Key) {
      case key::F4: ed.Add(); break;
      case key::F6: ed.Remove(); break;
      case key::Up: ed.Up(); break;
      case key::Down: ed.Down(); break;
      default: other(); break;
    }
  } while (!ends(Last_Key));
}
