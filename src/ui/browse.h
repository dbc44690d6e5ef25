#pragma once
// The record browse list: a framed, scrolling list of one-line entries over
// one table (any RecordCursor; the table layer's DbTable is one) in the key
// order of one of its indexes. It knows nothing of the records: the caller's
// formatLine turns the table's current record into LineBuffer, and paintFrame
// writes the titles and key hints. On return the table stands on the
// highlighted record and Last_Key holds the key that ended the list (Esc or a
// member of ExitKeys).
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "ui/record_cursor.h"

// The line of the table's current record, written there by a line formatter.
extern std::string LineBuffer;
// Keys that end a list besides Esc. Empty between uses: a caller fills it
// before BrowseList and empties it (ExitKeys.reset()) afterwards.
extern std::bitset<256> ExitKeys;

// Sets ExitKeys for its lifetime; on every way out the keys of the list
// around it (an editor's, or none) come back.
class ExitKeysSet {
 public:
  explicit ExitKeysSet(std::initializer_list<uint8_t> keys);
  ~ExitKeysSet();
  ExitKeysSet(const ExitKeysSet&) = delete;
  ExitKeysSet& operator=(const ExitKeysSet&) = delete;

 private:
  std::bitset<256> outer_;
};

// What F2 does in a list.
namespace entry_mode {
constexpr int None = 0;    // nothing
constexpr int Number = 1;  // "Nummer [" ... "]": a number searched as a right-aligned key
constexpr int Search = 2;  // "Zoek : ": incremental search of the typed text in capitals
}  // namespace entry_mode

// The window is (left, top)-(right, bottom); the list shows bottom - top - 5
// lines. The table must hold at least one record (within its KeyPrefix) and
// stand on the record to show first. Hot keys registered by the caller run
// inside the key read while the table stands on the highlighted record.
void BrowseList(int left, int top, int right, int bottom, RecordCursor& table, const std::function<void()>& format_line,
                const std::function<void()>& paint_frame, int entry_mode, uint8_t index);
