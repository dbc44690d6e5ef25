#include "ui/fields_entry.h"

#include <algorithm>

#include "ui/fields.h"
#include "text/textutil.h"

namespace {
bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e'; }

bool is_letter_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == ',' || c == '.' || c == ':' ||
         c == ';';
}

// TextToLong answers 0 both for a zero and for an invalid text; these are the zeros:
// leading spaces, an optional sign, then zeros, or "$" and zeros.
bool is_zero_form(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (s[i] == '+' || s[i] == '-') ++i;
  if (i < s.size() && s[i] == '$') ++i;
  // Without this test a lone sign or "$" would pass as a zero, because the search below finds
  // nothing past the end.
  if (i >= s.size()) return false;
  return s.find_first_not_of('0', i) == std::string::npos;
}

int text_length(const EntryField& f) { return static_cast<int>(f.Text.size()); }
}  // namespace

bool Is_Input_Position(char m) { return m == '#' || m == '@' || m == '*' || m == '!'; }

int Input_Count(const std::string& mask) {
  return static_cast<int>(std::count_if(mask.begin(), mask.end(), Is_Input_Position));
}

// Literals are passed over without counting: in "##-##" position 3 lies behind the dash, so the
// answer is 4.
int Input_Place(const std::string& mask, int n) {
  if (n < 1) return 0;
  for (size_t i = 0; i < mask.size(); ++i)
    if (Is_Input_Position(mask[i]) && --n == 0) return static_cast<int>(i) + 1;
  return 0;
}

bool Mask_Accepts(char m, char c) {
  if (c < 32 || c > 126) return false;
  switch (m) {
    case '#': return is_number_char(c);
    case '@': return is_letter_char(c);
    case '*':
    case '!': return true;
    default: return false;
  }
}

std::string Masked_Text(const std::string& text, const std::string& mask) {
  std::string shown = mask;
  size_t next = 0;
  for (char& m : shown) {
    if (!Is_Input_Position(m)) continue;
    m = next < text.size() ? text[next] : Field_Fill_Char;
    ++next;
  }
  return shown;
}

bool Is_Valid_Number(const std::string& text) { return TextToLong(text) != 0 || is_zero_form(text); }

void Bind_Text(EntryField& f, const std::string& text, const std::string& mask) {
  f.Text = text.substr(0, Max_Field_Text);
  f.Mask = mask.substr(0, Max_Field_Mask);
  f.Capacity = Input_Count(f.Mask);
  Cursor_To_End(f);
}

int Cursor_Column(const EntryField& f) {
  int p = Input_Place(f.Mask, f.Cursor_Index);
  // With Column 10, mask "##-##" and index 3 this gives 10 + 4 - 1 = 13. A mask without that
  // position puts the cursor on the field's first column.
  return f.Column + (p == 0 ? 1 : p) - 1;
}

void Cursor_To_End(EntryField& f) {
  // The cursor goes one past the text, except in a full field: with 4 characters in a capacity of
  // 4 it stays on position 4.
  f.Cursor_Index = f.Text.empty() ? 1 : std::min(text_length(f) + 1, f.Capacity);
}

void Cursor_Left(EntryField& f) {
  if (f.Cursor_Index > 1) --f.Cursor_Index;
}

void Cursor_Right(EntryField& f) {
  if (f.Cursor_Index <= text_length(f) && f.Cursor_Index < f.Capacity) ++f.Cursor_Index;
}

void Cursor_Home(EntryField& f) {
  if (f.Cursor_Index > 1) f.Cursor_Index = 1;
}

void Delete_Before_Cursor(EntryField& f) {
  if (f.Cursor_Index <= 1) return;
  Cursor_Left(f);
  Delete_Under_Cursor(f);
}

void Delete_Under_Cursor(EntryField& f) {
  if (f.Cursor_Index >= 1 && f.Cursor_Index <= text_length(f)) f.Text.erase(f.Cursor_Index - 1, 1);
}

void Clear_Text(EntryField& f) {
  f.Text.clear();
  Cursor_To_End(f);
}

void Reload_Text(EntryField& f) {
  f.Text = f.Variable.Read ? f.Variable.Read().substr(0, Max_Field_Text) : std::string();
  Cursor_To_End(f);
}

bool Type_Char(EntryField& f, char c, bool insert) {
  int place = Input_Place(f.Mask, f.Cursor_Index);
  if (place == 0) return false;  // no input position under the cursor
  char m = f.Mask[place - 1];
  if (m == '!' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (!Mask_Accepts(m, c)) return false;
  // A number field takes digits, and a minus only where a value may be below zero.
  if (f.IsNumber() && !(c >= '0' && c <= '9') && !(c == '-' && f.Minimum < 0)) return false;
  // A hook may have shortened the text below the cursor; typing then appends.
  size_t at = std::min(static_cast<size_t>(f.Cursor_Index - 1), f.Text.size());
  if (insert) {
    if (text_length(f) >= f.Capacity || text_length(f) >= Max_Field_Text) return false;
    f.Text.insert(at, 1, c);
  } else if (at < f.Text.size()) {
    f.Text[at] = c;
  } else {
    if (text_length(f) >= Max_Field_Text) return false;
    f.Text += c;
  }
  Cursor_Right(f);
  return true;
}

void Store_Field(const EntryField& f) {
  if (f.Variable.Write) f.Variable.Write(f.Text);
}
