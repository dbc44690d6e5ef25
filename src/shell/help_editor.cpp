#include "shell/help_editor.h"

#include <cstring>

#include "engine/datafile.h"
#include "shell/help_table.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

constexpr uint8_t kCtrlY = 25;
constexpr char kLineMark = '\x10';  // ► in front of every line

int row_of(int line) { return line + 5; }

void write_line(int line, const std::string& text, uint8_t fg, uint8_t bg) {
  Put_Text(10, row_of(line), fg, bg, kLineMark + PadRight(text, HelpLineWidth));
}

// A new line of spaces in the record buffer.
void prepare_line(int line) {
  std::memset(&HelpLine, 0, sizeof HelpLine);
  HelpLine.Context = static_cast<int16_t>(Help_Context);
  HelpLine.Line = static_cast<int16_t>(line);
  HelpLine.Text.Set(Spaces(HelpLineWidth));
}

bool ends_line(uint8_t k) {
  return k == key::Enter || k == kCtrlY || k == key::Esc || k == key::F10 || k == key::Up ||
         k == key::Down;
}

// Edits the text of line c until a line-ending key; returns that key.
uint8_t edit_line(int c, std::string& text) {
  text = TrimRight(HelpLine.Text.Str());
  write_line(c, text, Colours.HighFg, Colours.HighBg);
  for (;;) {
    Put_Text(static_cast<int>(text.size()) + 11, row_of(c), Colours.TextFg, Colours.TextBg, " ");
    const uint8_t k = Read_Key();
    if (ends_line(k)) return k;
    if (k >= 32 && k <= 126) {
      // A line holds 59 typed characters: the 60th is dropped and acts as Enter.
      if (text.size() + 1 >= static_cast<size_t>(HelpLineWidth)) return key::Enter;
      text += static_cast<char>(k);
    } else if (k == key::Backspace && !text.empty()) {
      text.pop_back();
    }
    write_line(c, text, Colours.HighFg, Colours.HighBg);
  }
}

void store_line(int c, const std::string& text) {
  TableSearch(helptxt, 1, HelpKey(Help_Context, c));
  const bool exists = Found;
  if (!exists) prepare_line(c);
  HelpLine.Line = static_cast<int16_t>(c);
  HelpLine.Text.Set(PadRight(text, HelpLineWidth));
  if (exists) TableUpdate(helptxt);
  else TableAdd(helptxt);
}

void delete_last_line(int last) {
  TableSearch(helptxt, 1, HelpKey(Help_Context, last));
  if (!Found) return;
  TableDelete(helptxt);
  Put_Text(10, row_of(last), Colours.TextFg, Colours.TextBg, Spaces(61));
}

void show_text(int last) {
  TableSearch(helptxt, 1, HelpContextKey(Help_Context));
  for (int i = 1; i <= last && Found && HelpLine.Context == Help_Context; ++i) {
    write_line(i, TrimRight(HelpLine.Text.Str()), Colours.TextFg, Colours.TextBg);
    TableNext(helptxt, 1);
  }
}

void run_editor() {
  int last = HelpTextLines();
  if (last > 0) show_text(last);
  if (last == 0) prepare_line(1);
  else TableSearch(helptxt, 1, HelpContextKey(Help_Context));
  int c = HelpLine.Line;
  for (;;) {
    std::string text;
    const uint8_t k = edit_line(c, text);
    write_line(c, text, Colours.TextFg, Colours.TextBg);
    store_line(c, text);
    // The stored line belongs to the text now, even a new one that was never
    // moved past: Ctrl-Y on it then deletes it instead of line 0.
    if (c > last) last = c;
    if ((k == key::Enter || k == key::Down) && c < HelpMaxLines) ++c;
    else if (k == key::Up && c > 1) --c;
    else if (k == kCtrlY) {
      delete_last_line(last);
      c = --last;
    }
    if (c > last) last = c;
    if (k == key::Esc || k == key::F10 || last == 0) return;
    TableSearch(helptxt, 1, HelpKey(Help_Context, c));
    if (!Found) prepare_line(c);
  }
}

}  // namespace

void HelpEditor() {
  HotKeysSuspended suspended;
  Save_Screen(1);
  {
    WindowGuard window(9, 5, 71, 21, Colours.FrameFg, Colours.FrameBg, 2);
    run_editor();
  }
  Restore_Screen(1);
}
