/*
 * Helpers with which the maintenance lists place a table on a given record, show a refusal and
 * paint list lines and key legends. The painting helpers keep no state and take their colours from
 * the shared colour table. Standing on a record works through the table's own buffer and the
 * shared Found flag, so both may differ after the call.
 */
#include "maint/list_support.h"

#include <algorithm>

#include "table/dbtable.h"
#include "engine/datafile.h"
#include "platform/backend.h"
#include "ui/browse.h"
#include "ui/screen.h"
#include "text/textutil.h"

// TableResync finds the first record with the buffer's key; the wanted one
// is further on among the records with the same key.
void StandOnRecord(DbTable& t, int index) {
  const int32_t record = t.CurrentRecord;
  // The bytes are copied with an explicit length, so zero bytes inside the record are kept.
  const std::string saved(reinterpret_cast<const char*>(t.Buffer), t.RecordSize);
  TableResync(t, index);
  // The key needs its own copy, because TableNext moves CurrentKey along with the record.
  const std::string key = t.CurrentKey;
  while (Found && t.CurrentRecord != record && t.CurrentKey == key) TableNext(t, index);
  if (Found && t.CurrentRecord == record) return;
  // The walk passed the last record with this key without meeting the wanted one. Its steps
  // replaced the buffer, so the old contents must return before the second resync.
  std::copy(saved.begin(), saved.end(), t.Buffer);
  t.CurrentRecord = record;
  TableResync(t, index);
}

uint8_t RefusalMessage(const std::string& text) {
  Console().Tone(750, 150);
  uint8_t answer = 0;
  Prompt_Line(1, 23, Colours.MessageFg, Colours.MessageBg, Centre(text, 80, ' '), answer);
  return answer;
}

void PutListLine(int column, int row, bool highlighted, const std::string& text) {
  if (highlighted) Put_Text(column, row, Colours.EditFg, Colours.EditBg, text);
  else Put_Text(column, row, Colours.FieldFg, Colours.FieldBg, text);
}

void PaintKeyLegend(std::initializer_list<KeyLegend> keys) {
  for (const KeyLegend& k : keys) {
    const std::string key = k.Key;
    Put_Text(k.Column, 23, Colours.HighFg, Colours.HighBg, key);
    // The text starts where the key ends: "Enter" at column 57 puts its text at column 62.
    Put_Text(k.Column + static_cast<int>(key.size()), 23, Colours.TextFg, Colours.TextBg, k.Text);
  }
}

void PaintListKeys(int enter, int select, int f2, int find, const char* select_text) {
  Put_Text(enter, 23, Colours.HighFg, Colours.HighBg, "Enter");
  Put_Text(select, 23, Colours.TextFg, Colours.TextBg, select_text);
  Put_Text(f2, 23, Colours.HighFg, Colours.HighBg, "F2");
  Put_Text(find, 23, Colours.TextFg, Colours.TextBg, "=Zoeken");
}
