#include "ui/fields_fatal.h"

#include <fstream>

#include "platform/halt.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr size_t kContactWidth = 37;
const std::string kIndent(20, ' ');

// The box is written as the console writes: foreground 0 on background 15,
// which the console keeps as black on light grey (its backgrounds are 0..7).
constexpr uint8_t kBoxFg = 0, kBoxBg = 15;
// Only three background bits are kept: 15 & 7 is 7, which with foreground 0 gives 0x70.
constexpr uint8_t kConsoleAttr = ((kBoxBg & 7) << 4) | kBoxFg;

std::string read_line(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) return {};
  // The file is opened in binary mode, so lines ending in CR LF still carry the CR, which would
  // otherwise land in the box.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void draw_box(const std::string& text) {
  Fill_Block(19, 7, 61, 17, kBoxFg, kBoxBg, ' ');
  Draw_Frame(19, 7, 61, 17, kBoxFg, kBoxBg, 2);
  Put_Cells(22, 9, kConsoleAttr, text);
  auto lines = Contact_Lines(Load_Contact_Details());
  for (int i = 0; i < 4; ++i) Put_Cells(22, 12 + i, kConsoleAttr, lines[i]);
  Put_Cells(22, 16, kConsoleAttr, "Druk op een toets....");
}
}  // namespace

ContactDetails Load_Contact_Details() {
  ContactDetails c;
  std::ifstream in(Contact_File, std::ios::binary);
  if (!in) return c;
  std::string name = read_line(in);
  if (!name.empty()) c.Name = name;
  c.Street = read_line(in);
  c.Town = read_line(in);
  c.Phone = read_line(in);
  return c;
}

std::array<std::string, 4> Contact_Lines(const ContactDetails& c) {
  auto cut = [](const std::string& s) { return s.substr(0, kContactWidth); };
  auto address = [&](const std::string& s) { return s.empty() ? std::string() : cut(kIndent + s); };
  return {cut("Neem contact op met " + c.Name), address(c.Street), address(c.Town),
          c.Phone.empty() ? std::string() : cut(kIndent + "Tel : " + c.Phone)};
}

std::string Fatal_Error_Text(int code, int32_t value) {
  const std::string v = LongStr(value);
  switch (code) {
    case 1: return "Error 1: Ongeldige waarde (" + v + ") in Create_Fields";
    case 2: return "Error 2: Onvoldoende geheugen (Heap). Vereist " + v;
    case 3: return "Error 3 : Field_operation niet toegestaan voor Create_Fields.";
    case 4: return "Error 4 : Field_ID: " + v + " buiten bereik.";
    // 0x94 is the o with diaeresis in code page 437; the escape ends before the r, which is no hex
    // digit.
    case 6: return "Error 6 : Ongeldige co\x94rdinaten bij Add_Field_ID: " + v;
    case 10: return "Error 10 : Kan niet Dispose_fields, er bestaan geen fields.";
    case 12: return "Error 12 : Gebruik Create_Tables voor Activate_Table.";
    case 13: return "Error 13 : Kan niet Activate_Table - Table buiten bereik.";
    default: return "Error " + LongStr(code);
  }
}

void Fatal_Error(int code, int32_t value) {
  draw_box(Fatal_Error_Text(code, value));
  // Read straight from the console, so no queued key can dismiss the box and no hot key or idle
  // procedure runs while the program is failing.
  Last_Key = Read_Console_Key();
  Clear_Block(1, 1, 80, Screen_Lines, 7, 0);
  Place_Cursor(1, 1);
  Halt(0);
}
