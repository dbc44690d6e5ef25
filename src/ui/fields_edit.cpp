// The editing loop of the field module: one key at a time, moves between
// fields along their links, checks number fields when they are left.
#include "platform/backend.h"
#include "ui/fields.h"
#include "ui/fields_state.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int kMessageRow = 23;

void field_beep() { Console().Tone(750, 150); }

// Shows a message centred on the message row until a key; returns that key.
uint8_t message(const std::string& text) {
  uint8_t answer = 0;
  Prompt_Line(1, kMessageRow, Colours.MessageFg, Colours.MessageBg, Centre(text, 80, ' '), answer);
  return answer;
}

std::string range_message(const EntryField& f) {
  return "Waarde moet tussen " + LongStr(f.Minimum) + " en " + LongStr(f.Maximum) +
         " liggen, druk op een toets";
}

// Empty texts and text fields always pass. Esc on the message puts the
// stored value back; the field stays invalid for this move either way.
bool validate(EntryField& f) {
  if (f.Text.empty() || !f.IsNumber()) return true;
  const bool number = Is_Valid_Number(f.Text);
  const int32_t v = TextToLong(f.Text);
  if (number && v >= f.Minimum && v <= f.Maximum) return true;
  field_beep();
  uint8_t answer = message(number ? range_message(f) : "Ongeldig nummer, druk op een toets...");
  if (answer == key::Esc) Reload_Text(f);
  return false;
}

EntryField& current(FieldTable& t) { return t.Field(t.Current); }

void show_current(FieldTable& t) {
  EntryField& f = current(t);
  Show_Field(f, true);
  Move_Cursor(Cursor_Column(f), f.Row);
}

// A link outside the table (never set) counts as a move to the field itself.
void move_to(FieldTable& t, int target) {
  EntryField& f = current(t);
  if (!validate(f)) return;
  Store_Field(f);
  Show_Field(f, false);
  if (target >= 1 && target <= t.Count) t.Current = target;
}

void clear_all(FieldTable& t) {
  field_beep();
  uint8_t answer = message("Verwijder alle invoer! Weet U het zeker? (J/N)");
  if (answer != 'J' && answer != 'j') return;
  for (EntryField& f : t.Fields) {
    Clear_Text(f);
    Show_Field(f, false);
  }
  t.Current = 1;
}

bool exit_or_beep(bool allowed) {
  if (!allowed) field_beep();
  return allowed;
}

// Acts on one key; true when the key ends the editing.
bool act(FieldTable& t, uint8_t k) {
  EntryField& f = current(t);
  switch (k) {
    case key::Enter:
    case key::CtrlRight:
    case key::MouseRight:
    case key::MouseLeftButton: move_to(t, f.Next); break;
    case key::ShiftTab:
    case key::CtrlLeft:
    case key::MouseLeft: move_to(t, f.Previous); break;
    case key::Up:
    case key::MouseUp: move_to(t, f.Up); break;
    case key::Down:
    case key::MouseDown: move_to(t, f.Down); break;
    case key::Tab:
    case key::MouseRightButton: return exit_or_beep(t.Tab_Exit);
    case key::Esc: return exit_or_beep(t.Esc_Exit);
    case key::Left: Cursor_Left(f); break;
    case key::Right: Cursor_Right(f); break;
    case key::Home: Cursor_Home(f); break;
    case key::End: Cursor_To_End(f); break;
    case key::Backspace: Delete_Before_Cursor(f); break;
    case key::Del: Delete_Under_Cursor(f); break;
    case key::Ins: t.Insert_Mode = !t.Insert_Mode; break;
    case key::AltD: Clear_Text(f); break;
    case key::AltE: clear_all(t); break;
    default:
      if (k < 32 || k > 126 || !Type_Char(f, static_cast<char>(k), t.Insert_Mode)) field_beep();
  }
  return false;
}

bool filled_by_insert(const FieldTable& t, uint8_t k) {
  const EntryField& f = t.Fields[static_cast<size_t>(t.Current - 1)];
  const int length = static_cast<int>(f.Text.size());
  return k >= 32 && k <= 126 && t.Insert_Mode && f.Cursor_Index == length && length == f.Capacity;
}

// Handles one key; true when the editing is done.
bool handle_key() {
  const int before = Active_Field_Table().Current;
  // A screen may have emptied a hook slot instead of setting a procedure.
  if (Before_Key_Hook) Before_Key_Hook();
  Last_Key = Read_Key();
  if (After_Key_Hook) After_Key_Hook();
  FieldTable& t = Active_Field_Table();
  const uint8_t k = Last_Key;
  bool done = false;
  if (k == Field_Accept_Key && validate(current(t))) {
    Store_Field(current(t));
    done = true;
  }
  if (k != 0 && !done) done = act(t, k);
  show_current(t);
  if (t.Current == before && filled_by_insert(t, k)) {
    move_to(t, current(t).Next);
    // Show where the next key goes (and a text put back by Esc on a message).
    show_current(t);
  }
  return done;
}
}  // namespace

void Edit_Fields(int start) {
  FieldTable& t = Active_Field_Table();
  if (!t.Drawn) Draw_Fields();
  if (start >= 1 && start <= t.Count) t.Current = start;
  Checked_Field(t.Current);
  show_current(t);
  Normal_Cursor();
  while (!handle_key()) {
  }
}
