#include "print/printer_choice.h"

#include <cstring>

#include "print/codes.h"
#include "print/output.h"
#include "print/printer_form.h"
#include "print/printers.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int Left = 24, Top = 4, Right = 72, Bottom = 13;

void format_line() { LineBuffer = PadRight(Printer.Name.Str(), Right - Left - 1); }

void paint_frame() {
  Put_Text(25, 5, Colours.TextFg, Colours.TextBg, "  Esc=Stoppen     Enter=Selecteer printer");
  Put_Text(25, 12, Colours.TextFg, Colours.TextBg, "  F3=Wijzigen   F4=Toevoegen   F5=Verwijderen");
}

void new_printer() {
  std::memset(&Printer, 0, sizeof Printer);
  Printer.PageLength = 66;
}

// A number the table can key and that no other printer has.
bool number_free(int16_t old_number) {
  if (Printer.Number < 1) return false;
  if (Printer.Number == old_number) return true;
  TableExists(TX_Print, 1, NumStr(Printer.Number, 3));
  return !Found;
}

// The form again, with what was typed, until it ends with Esc or with a
// number of its own: the number is what Printer.Def remembers. True when
// the printer is to be stored.
bool edit_until_valid(int16_t old_number) {
  for (;;) {
    EditPrinter();
    if (Last_Key == key::Esc) return false;
    if (number_free(old_number)) return true;
    Beep();
  }
}

void add_printer() {
  const bool was_empty = LiveRecords(TX_Print) == 0;
  new_printer();
  const bool stored = edit_until_valid(0);
  if (stored) TableAdd(TX_Print);
  TableFirst(TX_Print, 1);
  // Without any printer there is no list to go back to: Esc in the form
  // leaves the choice, as Esc in the list does.
  Last_Key = !stored && was_empty ? key::Esc : 0;
}

void edit_printer() {
  if (edit_until_valid(Printer.Number)) TableUpdate(TX_Print);
  TableFirst(TX_Print, 1);
  Last_Key = 0;
}

void delete_printer() {
  TableDelete(TX_Print);
  TableFirst(TX_Print, 1);
  Last_Key = 0;
}
}  // namespace

void ChoosePrinter() {
  CloseOutput();
  TableSearch(TX_Print, 1, NumStr(PrinterNumber, 3));
  if (!Found) TableFirst(TX_Print, 1);
  do {
    ExitKeys.reset();
    for (uint8_t k : {key::Enter, key::Esc, key::F3, key::F4, key::F5}) ExitKeys.set(k);
    if (LiveRecords(TX_Print) > 0)
      BrowseList(Left, Top, Right, Bottom, TX_Print, format_line, paint_frame, 0, 1);
    else
      Last_Key = key::F4;
    switch (Last_Key) {
      case key::Enter:
        PrinterNumber = Printer.Number;
        LoadPrinterCodes();
        break;
      case key::F4:
        add_printer();
        break;
      case key::F3:
        if (Printer.Number > 0) edit_printer();
        break;
      case key::F5:
        if (Printer.Number > 0) delete_printer();
        break;
      default:
        break;
    }
    if (Last_Key == key::Esc) {
      PrinterNumber = 0;
      PrinterCodes = DefaultPrinterCodes();
      LoadPrinterCodes();
    }
    ExitKeys.reset();
  } while (Last_Key != key::Enter && Last_Key != key::Esc);
  OpenOutput();
}
