/*
 * Shows the form for one printer definition and lets the user edit it in the global Printer.
 * PrinterFieldLayout works out from a field's number where it stands and which fields the keys
 * lead to; add_fields ties the same numbers to the members of Printer. The two must agree on the
 * numbering: 1 the number, 2 the name, 3 to 53 the code bytes, 54 the page length.
 */
#include "print/printer_form.h"

#include "print/printers.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int FieldCount = 54;
constexpr int CodeColumns[] = {31, 36, 41, 52, 57, 62};
constexpr int FirstCodeRow = 9;

const char* const CodeLabels[] = {
    "Onderstrepen- Aan :                Uit :", "Vet         - Aan :                Uit :",
    "Groot       - Aan :                Uit :", "Condensed   - Aan :                Uit :",
    "Elite       - Aan :                Uit :", "Italic      - Aan :                Uit :",
    "Bovenschrift- Aan :                Uit :", "Onderschrift- Aan :                Uit :",
};

void paint_labels() {
  const uint8_t hf = Colours.HighFg, hb = Colours.HighBg, tf = Colours.TextFg, tb = Colours.TextBg;
  Put_Text(30, 5, hf, hb, "INVOEREN/WIJZIGEN PRINTERS");
  Put_Text(20, 20, hf, hb, "Geef de escape-codes voor deze printer  0=200");
  Put_Text(12, 7, tf, tb, "Nummer:");
  Put_Text(12, 8, tf, tb, "Naam  :");
  for (int r = 0; r < 8; ++r) Put_Text(12, FirstCodeRow + r, tf, tb, CodeLabels[r]);
  Put_Text(12, 17, tf, tb, "Formfeed      :");
  Put_Text(12, 18, tf, tb, "Pagina lengte :");
}

void add_fields() {
  for (int id = 1; id <= FieldCount; ++id) {
    const PrinterFieldLinks f = PrinterFieldLayout(id);
    Add_Field_ID(id, f.Up, f.Down, f.Previous, f.Next, f.Column, f.Row);
  }
  Add_Integer_Field_Access(
      1, [] { return Printer.Number; }, [](int16_t v) { Printer.Number = v; }, "###", 1, 999);
  Add_Text_Field(2, Printer.Name, std::string(PrinterNameLength, '*'));
  // Byte b belongs to field 3 + b. The lambdas capture b by value, because they are called after
  // the loop has ended.
  for (int b = 0; b < PrinterCodeCount * PrinterCodeBytes; ++b)
    Add_Byte_Field_Access(
        3 + b, [b] { return Printer.Codes[b]; }, [b](uint8_t v) { Printer.Codes[b] = v; }, "###", 0, 255);
  Add_Integer_Field_Access(
      54, [] { return Printer.PageLength; }, [](int16_t v) { Printer.PageLength = v; }, "###", 20, 100);
}
}  // namespace

// Codes 1..16 take rows 9..16, six fields a row (three bytes "Aan", three
// "Uit"); the form feed's three bytes are on row 17, the page length on 18.
PrinterFieldLinks PrinterFieldLayout(int id) {
  PrinterFieldLinks f{};
  // Previous and Next form a ring: field 1 goes back to 54, and 54 on to 1.
  f.Previous = id == 1 ? FieldCount : id - 1;
  f.Next = id == FieldCount ? 1 : id + 1;
  if (id <= 2) {
    f.Column = 22;
    f.Row = 6 + id;
    f.Up = id == 1 ? FieldCount : 1;
    f.Down = id == 1 ? 2 : 3;
  } else if (id <= 50) {
    // Field 12 gives slot 3 and row 1: column 52, screen row 10, with field 6 above and 18 below.
    const int slot = (id - 3) % 6, row = (id - 3) / 6;
    f.Column = CodeColumns[slot];
    f.Row = FirstCodeRow + row;
    // In the top row only field 3 goes up to the name; fields 4 to 8 step back one field instead.
    if (row > 0) f.Up = id - 6;
    else f.Up = id == 3 ? 2 : id - 1;
    if (row < 7) f.Down = id + 6;
    else f.Down = slot < 3 ? 51 + slot : 51;
  } else if (id <= 53) {
    f.Column = CodeColumns[id - 51];
    f.Row = 17;
    f.Up = id - 6;
    f.Down = 54;
  } else {
    f.Column = 31;
    f.Row = 18;
    f.Up = 51;
    f.Down = 1;
  }
  return f;
}

void EditPrinter() {
  // The name is edited without its trailing blanks and padded to full length again at the end,
  // also after Esc.
  Printer.Name.Set(TrimRight(Printer.Name.Str()));
  {
    WindowGuard window(10, 5, 70, 20, Colours.FrameFg, Colours.FrameBg, 2);
    Create_Tables(1);
    Activate_Table(1);
    Set_Esc_Exit(true);
    Create_Fields(FieldCount);
    add_fields();
    paint_labels();
    Draw_Fields();
    Edit_Fields(1);
    Dispose_fields();
    Dispose_Tables();
  }
  Printer.Name.Set(PadRight(Printer.Name.Str(), PrinterNameLength));
}
