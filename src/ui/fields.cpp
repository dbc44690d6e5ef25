/*
 * Keeps the tables of entry fields and ties each field to a caller's variable through a pair of
 * read and write functions. Binding reads the variable into the field's own text; drawing and the
 * text calls work on that text, and Dispose_fields stores it back. Nearly all calls reach their
 * data through Active_Field_Table or Checked_Field, which end the program on a wrong order of
 * calls or a number out of range. The typed number forms all come together in bind_number.
 */
#include "ui/fields.h"

#include <new>

#include "ui/fields_fatal.h"
#include "ui/fields_state.h"
#include "ui/screen.h"
#include "text/textutil.h"

// The hooks hold a procedure that does nothing rather than being empty, because calling an empty
// std::function throws.
std::function<void()> Before_Key_Hook = [] {};
std::function<void()> After_Key_Hook = [] {};

namespace {
bool Tables_Created = false;
int Table_Count = 0;
int Active_Table = 1;
std::vector<FieldTable> tables;  // table k at tables[k - 1]

// Zero becomes an empty text, so a number field with value 0 starts out blank.
std::string number_text(int32_t v) { return v == 0 ? std::string() : LongStr(v); }

// Wraps a number variable as text: reading goes through number_text, storing through convert.
template <class T>
void bind_number(int id, std::function<T()> read, std::function<void(T)> write, ValueKind kind,
                 const std::string& mask, const std::string& default_mask, T minimum, T maximum, T default_maximum,
                 T (*convert)(const std::string&)) {
  EntryField& f = Checked_Field(id);
  f.Value_Kind = kind;
  f.Variable.Read = [read] { return number_text(read()); };
  f.Variable.Write = [write = std::move(write), convert](const std::string& s) { write(convert(s)); };
  f.Minimum = minimum;
  // A maximum of 0 or below the minimum means the largest value of the type: an integer field
  // given -5 and 0 accepts up to 32767, so 0 cannot serve as an upper limit.
  f.Maximum = (maximum == 0 || maximum < minimum) ? default_maximum : maximum;
  Bind_Text(f, f.Variable.Read(), mask.empty() ? default_mask : mask);
}

// Reference forms for plain, aligned variables.
template <class T>
std::function<T()> reader(T& variable) {
  T* v = &variable;
  return [v] { return *v; };
}
template <class T>
std::function<void(T)> writer(T& variable) {
  T* v = &variable;
  return [v](T value) { *v = value; };
}

// A byte field keeps the low 8 bits of the 16-bit reading.
uint8_t text_to_byte(const std::string& s) {
  // A reading of 300 is stored as 44, and -1 as 255.
  return static_cast<uint8_t>(static_cast<uint16_t>(TextToInt(s)) & 0xFF);
}
}  // namespace

// Tables are numbered from 1. The reference is good only until Create_Tables or Dispose_Tables
// replaces the list.
FieldTable& Active_Field_Table() {
  if (!Tables_Created) Fatal_Error(12);
  if (Active_Table < 1 || Active_Table > Table_Count) Fatal_Error(13);
  return tables[static_cast<size_t>(Active_Table - 1)];
}

EntryField& Checked_Field(int id) {
  FieldTable& t = Active_Field_Table();
  if (!t.Fields_Created) Fatal_Error(3);
  if (id < 1 || id > t.Count) Fatal_Error(4, id);
  return t.Field(id);
}

// Paints the field's own text, so a change made directly to the bound variable after binding does
// not show.
void Show_Field(const EntryField& f, bool active) {
  uint8_t fg = active ? Colours.EditFg : Colours.FieldFg;
  uint8_t bg = active ? Colours.EditBg : Colours.FieldBg;
  Put_Text(f.Column, f.Row, fg, bg, Masked_Text(f.Text, f.Mask));
}

void Create_Tables(int n) {
  // A valid n replaces all existing tables without storing their fields. Any other n leaves them
  // as they were but still sets Tables_Created, so with no tables present the next access stops
  // with error 13 instead of 12. Active_Table is not changed here.
  if (n >= 1 && n <= Max_Field_Tables) {
    try {
      tables.assign(static_cast<size_t>(n), FieldTable{});
    } catch (const std::bad_alloc&) {
      Fatal_Error(2, static_cast<int32_t>(sizeof(FieldTable)));
    }
    Table_Count = n;
  }
  Tables_Created = true;
}

void Activate_Table(int k) {
  if (!Tables_Created) Fatal_Error(12);
  if (k < 1 || k > Table_Count) Fatal_Error(13);
  Active_Table = k;
  // The hooks are shared by all tables; clearing them keeps those of one page from running on the
  // next. Activating the same table again clears them too.
  Before_Key_Hook = [] {};
  After_Key_Hook = [] {};
}

// Both switches belong to the active table. Create_Fields leaves them alone, but Dispose_fields
// puts them back to their defaults.
void Set_Esc_Exit(bool on) { Active_Field_Table().Esc_Exit = on; }
void Set_Tab_Exit(bool on) { Active_Field_Table().Tab_Exit = on; }

// Writes nothing back to the variables, so Dispose_fields must have run for each table first.
void Dispose_Tables() {
  tables.clear();
  Table_Count = 0;
}

void Create_Fields(int n) {
  // A screen of one page can do without Create_Tables. This must come before the table reference
  // is taken, as it replaces the list.
  if (Table_Count == 0) Create_Tables(1);
  if (n < 1 || n > Max_Entry_Fields) Fatal_Error(1, n);
  FieldTable& t = Active_Field_Table();
  try {
    t.Fields.assign(static_cast<size_t>(n), EntryField{});
  } catch (const std::bad_alloc&) {
    Fatal_Error(2, static_cast<int32_t>(sizeof(EntryField)));
  }
  t.Count = n;
  t.Current = 1;
  t.Fields_Created = true;
  t.Drawn = false;
}

void Add_Field_ID(int id, int up, int down, int previous, int next, int column, int row) {
  EntryField& f = Checked_Field(id);
  if (column < 1 || column > 80 || row < 1 || row > Screen_Lines) Fatal_Error(6, id);
  const int count = Active_Field_Table().Count;
  // A neighbour outside 0 to count is ignored and the slot keeps its value: with 12 fields, 13 and
  // -1 are dropped. Only the count is checked, so a link may name a field that is not placed yet.
  auto link = [count](uint8_t& slot, int value) {
    if (value >= 0 && value <= count) slot = static_cast<uint8_t>(value);
  };
  link(f.Up, up);
  link(f.Down, down);
  link(f.Previous, previous);
  link(f.Next, next);
  f.Column = column;
  f.Row = row;
}

void Add_Text_Field(int id, std::string& variable, const std::string& mask, int size) {
  std::string* v = &variable;
  // A negative size counts as 0, which stores an empty text.
  const size_t n = size < 0 ? 0 : static_cast<size_t>(size);
  Add_Text_Field_Access(id, [v] { return *v; }, [v, n](const std::string& s) { *v = s.substr(0, n); }, mask);
}

void Add_Text_Field_Access(int id, std::function<std::string()> read, std::function<void(const std::string&)> write,
                           const std::string& mask) {
  EntryField& f = Checked_Field(id);
  f.Value_Kind = ValueKind::Text;
  f.Variable = FieldVariable{std::move(read), std::move(write)};
  // read has been moved into the field, so the first text must be fetched through f.Variable.
  Bind_Text(f, f.Variable.Read(), mask);
}

void Add_Byte_Field_Access(int id, std::function<uint8_t()> read, std::function<void(uint8_t)> write,
                           const std::string& mask, uint8_t minimum, uint8_t maximum) {
  bind_number<uint8_t>(id, std::move(read), std::move(write), ValueKind::Byte, mask, "###", minimum, maximum, 255,
                       text_to_byte);
}

void Add_Integer_Field_Access(int id, std::function<int16_t()> read, std::function<void(int16_t)> write,
                              const std::string& mask, int16_t minimum, int16_t maximum) {
  // The default masks have room for the longest value of their type: -32768 takes six characters,
  // and -2147483648 takes the eleven used for LongInt.
  bind_number<int16_t>(id, std::move(read), std::move(write), ValueKind::Integer, mask, "######", minimum, maximum,
                       32767, TextToInt);
}

void Add_LongInt_Field_Access(int id, std::function<int32_t()> read, std::function<void(int32_t)> write,
                              const std::string& mask, int32_t minimum, int32_t maximum) {
  bind_number<int32_t>(id, std::move(read), std::move(write), ValueKind::LongInt, mask, "###########", minimum,
                       maximum, 2147483647, TextToLong);
}

void Add_Byte_Field(int id, uint8_t& variable, const std::string& mask, uint8_t minimum, uint8_t maximum) {
  Add_Byte_Field_Access(id, reader(variable), writer(variable), mask, minimum, maximum);
}

void Add_Integer_Field(int id, int16_t& variable, const std::string& mask, int16_t minimum, int16_t maximum) {
  Add_Integer_Field_Access(id, reader(variable), writer(variable), mask, minimum, maximum);
}

void Add_LongInt_Field(int id, int32_t& variable, const std::string& mask, int32_t minimum, int32_t maximum) {
  Add_LongInt_Field_Access(id, reader(variable), writer(variable), mask, minimum, maximum);
}

void Draw_Fields() {
  FieldTable& t = Active_Field_Table();
  for (const EntryField& f : t.Fields) Show_Field(f, false);
  t.Drawn = true;
}

void Draw_Field(int id) { Show_Field(Checked_Field(id), false); }
void Draw_Active_Field(int id) { Show_Field(Checked_Field(id), true); }

void Dispose_fields() {
  FieldTable& t = Active_Field_Table();
  if (!t.Fields_Created) Fatal_Error(10);
  // Storing comes before the reset, which drops the texts and the bindings. The emptied table
  // stays in the list and can take new fields.
  for (const EntryField& f : t.Fields) Store_Field(f);
  t = FieldTable{};
}

int Current_Field() { return Active_Field_Table().Current; }

void Set_Current_Field(int id) {
  // Called only for its check; the id must exist before it becomes the current field.
  Checked_Field(id);
  Active_Field_Table().Current = id;
}

std::string Field_Text(int id) { return Checked_Field(id).Text; }
// Changes only the field's text, cut to Max_Field_Text; the mask, the limits and the bound
// variable are not consulted here.
void Set_Field_Text(int id, const std::string& text) { Checked_Field(id).Text = text.substr(0, Max_Field_Text); }

int Field_Neighbour(int id, Neighbour which) {
  const EntryField& f = Checked_Field(id);
  switch (which) {
    case Neighbour::Up: return f.Up;
    case Neighbour::Down: return f.Down;
    case Neighbour::Previous: return f.Previous;
    case Neighbour::Next: return f.Next;
  }
  return 0;
}

// Goes further than Dispose_Tables: table 1 is active again and Tables_Created is off, so a table
// must be created before any field call.
void Init_Fields() {
  Tables_Created = false;
  Table_Count = 0;
  Active_Table = 1;
  tables.clear();
  Before_Key_Hook = [] {};
  After_Key_Hook = [] {};
}
