#pragma once
// Data-entry fields for fixed text screens. A page of typed input is a
// FieldTable of up to 54 fields, each at a fixed screen position, shown
// through a mask and bound to one variable of the caller. Up to ten tables
// exist at a time (one per page of a multi-page screen); all field operations
// act on the active table. Misuse by the program is fatal: a box is shown
// and the program ends with exit code 0.
//
// Calling order of a screen: Create_Tables (n); per table Activate_Table (k),
// Set_Esc_Exit / Set_Tab_Exit, Create_Fields (count), Add_Field_ID and one
// Add_..._Field per field. To show a page: Activate_Table, paint the labels,
// Draw_Fields, set the hooks, Edit_Fields (1). At the end per table
// Activate_Table and Dispose_fields (which stores every field), then
// Dispose_Tables. Bound variables must stay in place until Dispose_fields.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

constexpr int Max_Field_Tables = 10;
constexpr int Max_Entry_Fields = 54;
constexpr char Field_Fill_Char = '\xFA';  // centred dot
constexpr uint8_t Field_Accept_Key = 196;  // F10

enum class Neighbour { Up, Down, Previous, Next };

// Called around every key read of Edit_Fields; Activate_Table sets both to a
// procedure that does nothing, a screen that needs them sets them afterwards.
extern std::function<void()> Before_Key_Hook;
extern std::function<void()> After_Key_Hook;

// Tables.
void Create_Tables(int n);
void Activate_Table(int k);
void Set_Esc_Exit(bool on);
void Set_Tab_Exit(bool on);
void Dispose_Tables();

// Fields of the active table.
void Create_Fields(int n);
void Add_Field_ID(int id, int up, int down, int previous, int next, int column, int row);
// Storing cuts the text to `size` characters, the size of the caller's text.
void Add_Text_Field(int id, std::string& variable, const std::string& mask, int size = 255);
// The reference forms suit plain, aligned variables only. A member of a packed
// record is misaligned, and binding it by reference is undefined: bind it
// through the _Access forms with a read and a write procedure instead.
void Add_Byte_Field(int id, uint8_t& variable, const std::string& mask, uint8_t minimum, uint8_t maximum);
void Add_Integer_Field(int id, int16_t& variable, const std::string& mask, int16_t minimum, int16_t maximum);
void Add_LongInt_Field(int id, int32_t& variable, const std::string& mask, int32_t minimum, int32_t maximum);
void Add_Byte_Field_Access(int id, std::function<uint8_t()> read, std::function<void(uint8_t)> write,
                           const std::string& mask, uint8_t minimum, uint8_t maximum);
void Add_Integer_Field_Access(int id, std::function<int16_t()> read, std::function<void(int16_t)> write,
                              const std::string& mask, int16_t minimum, int16_t maximum);
void Add_LongInt_Field_Access(int id, std::function<int32_t()> read, std::function<void(int32_t)> write,
                              const std::string& mask, int32_t minimum, int32_t maximum);

// A text field on any stored text with Str() and Set() (the record buffers' PString<N>).
void Add_Text_Field_Access(int id, std::function<std::string()> read,
                           std::function<void(const std::string&)> write, const std::string& mask);
template <class StoredText>
  requires requires(StoredText& t, const std::string& s) {
    { t.Str() } -> std::convertible_to<std::string>;
    t.Set(s);
  }
void Add_Text_Field(int id, StoredText& variable, const std::string& mask) {
  StoredText* v = &variable;
  Add_Text_Field_Access(id, [v] { return std::string(v->Str()); }, [v](const std::string& s) { v->Set(s); },
                        mask);
}

void Draw_Fields();
void Draw_Field(int id);         // in the field colours
void Draw_Active_Field(int id);  // in the edit colours

// The editing loop. On return Last_Key holds the key that ended it: F10 (196)
// after a successful accept, Esc (27), Tab (9) or the right mouse button (132).
void Edit_Fields(int start);

void Dispose_fields();

// For the key hooks, which run inside Edit_Fields. A hook that changes the
// current field draws the field it leaves with Draw_Field first; the change
// neither checks nor stores that field.
int Current_Field();
void Set_Current_Field(int id);
std::string Field_Text(int id);
void Set_Field_Text(int id, const std::string& text);  // shown at the next draw
int Field_Neighbour(int id, Neighbour which);

// Start-up state: no tables, table 1 active, hooks that do nothing.
void Init_Fields();
