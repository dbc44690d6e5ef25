#pragma once
// One data-entry field: its mask, its text, the cursor over the input
// positions of the mask, and the binding to the caller's variable.
#include <cstdint>
#include <functional>
#include <string>

enum class ValueKind { None, Text, Byte, Integer, LongInt };

constexpr int Max_Field_Text = 80;
constexpr int Max_Field_Mask = 255;

// The caller's variable, reached through the procedures made when it is bound.
struct FieldVariable {
  std::function<std::string()> Read;              // the value as field text (empty for 0)
  std::function<void(const std::string&)> Write;  // the text into the variable
};

struct EntryField {
  uint8_t Up = 0, Down = 0, Previous = 0, Next = 0;
  int Column = 1, Row = 1;
  ValueKind Value_Kind = ValueKind::None;
  FieldVariable Variable;
  std::string Text;
  std::string Mask;
  int Capacity = 0;
  int Cursor_Index = 1;
  int32_t Minimum = 0, Maximum = 0;

  bool IsNumber() const {
    return Value_Kind == ValueKind::Byte || Value_Kind == ValueKind::Integer || Value_Kind == ValueKind::LongInt;
  }
};

// Mask characters "#", "@", "*" and "!" are input positions; all others are literals.
bool Is_Input_Position(char m);
int Input_Count(const std::string& mask);
// The 1-based place in the mask of input position n, or 0 when there is none.
int Input_Place(const std::string& mask, int n);
// Whether the mask character m takes the character c (after upper-casing under "!").
bool Mask_Accepts(char m, char c);
// The text as the field shows it: as long as the mask, fill characters after the text.
std::string Masked_Text(const std::string& text, const std::string& mask);
// Whether the text follows the number syntax of TextToLong.
bool Is_Valid_Number(const std::string& text);

// Binds the text and mask, works out the capacity and puts the cursor at the end.
void Bind_Text(EntryField& f, const std::string& text, const std::string& mask);
int Cursor_Column(const EntryField& f);
void Cursor_To_End(EntryField& f);
void Cursor_Left(EntryField& f);
void Cursor_Right(EntryField& f);
void Cursor_Home(EntryField& f);
void Delete_Before_Cursor(EntryField& f);
void Delete_Under_Cursor(EntryField& f);
// Empties the text; the cursor goes to the first input position.
void Clear_Text(EntryField& f);
// Puts the variable's value back into the text.
void Reload_Text(EntryField& f);
// Types c at the cursor; false when the field refuses it (the caller beeps).
bool Type_Char(EntryField& f, char c, bool insert);
// Stores the text into the variable (no check of the limits).
void Store_Field(const EntryField& f);
