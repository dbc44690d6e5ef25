/*
 * Shows and edits the family marks, which are kept in the family records themselves. Both
 * procedures step the family table and so change its record buffer. Toggling redraws nothing on
 * the criteria page, so ShowMarkedFamilies has to follow the editing.
 */
#include "select/family_criteria.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/list_support.h"
#include "maint/name_editor.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int kColumn = 10;
constexpr int kFirstRow = 15;
constexpr int kShown = 6;
constexpr int kWidth = 25;

void format_marked_family_line() {
  LineBuffer = std::string(Family.Selected != 0 ? "\x10 " : "  ") + Family.Name.Str();
}

void toggle_family_mark() {
  Family.Selected = Family.Selected != 0 ? 0 : 1;
  Push_Key(key::Down);
  TableUpdate(Familie);
}
}  // namespace

void ShowMarkedFamilies() {
  int row = kFirstRow;
  bool more = false;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    if (Family.Selected == 0) continue;
    // Reached only with a further marked family in hand: six fill rows 15 to 20, and the seventh
    // just sets more.
    if (row == kFirstRow + kShown) {
      more = true;
      break;
    }
    Put_Text(kColumn, row++, Colours.FieldFg, Colours.FieldBg, LeftAlign(Family.Name.Str(), kWidth, '.'));
  }
  // Dots overwrite names left from an earlier, longer showing.
  for (; row < kFirstRow + kShown; ++row)
    Put_Text(kColumn, row, Colours.FieldFg, Colours.FieldBg, RepeatChar('.', kWidth));
  if (more)
    Put_Text(kColumn, kFirstRow + kShown, Colours.PromptFg, Colours.PromptBg, "\x18\x19");
  else
    Put_Text(kColumn, kFirstRow + kShown, Colours.TextFg, Colours.TextBg, "  ");
}

void EditFamilyMarks() {
  // Returns before the hot key and exit keys are set.
  if (LiveRecords(Familie) == 0) {
    Beep();
    return;
  }
  TableFirst(Familie, 1);
  HotKeyAdded toggle(key::Enter, toggle_family_mark);
  ExitKeysSet exits({key::F10, key::Left, key::Right});
  BrowseList(55, 2, 78, 24, Familie, format_marked_family_line, PaintFamilyFrame, 0, 1);
}
