/*
 * Keeps the chosen printer's number, its control codes and the status text in step. Opening sets
 * the defaults, opens the table and reads the saved number before the codes are loaded; closing
 * shuts the channel and the table and then saves the number. A negative number stands for output
 * to a file. StoredPrinterCodes works out the codes for a given directory from its files alone,
 * leaving the open table and the codes in force as they are.
 */
#include "print/printers.h"

#include <cstring>
#include <filesystem>

#include "db/tables.h"
#include "engine/stored.h"
#include "platform/dosfile.h"
#include "print/codes.h"
#include "print/output.h"
#include "ui/dates.h"
#include "ui/screen.h"
#include "text/textutil.h"

DbTable TX_Print;
PrinterDef Printer;

namespace {
// The status text takes columns 55 to 79 of row 25. Texts are padded to 25 characters so that a
// short name wipes out a longer one shown before.
constexpr int StatusColumn = 55, StatusRow = 25, StatusWidth = 25;
std::string status_text;

void read_choice() {
  if (!FileExists(PrinterChoiceFile)) return;
  DosFile f;
  int16_t number = 0;
  if (f.Open(PrinterChoiceFile, sizeof number, FileAccess::ReadOnly) == DosCode::Ok &&
      f.ReadRecord(0, &number) == DosCode::Ok)
    PrinterNumber = number;
}

// Replaced whole, so a failing disk leaves the choice saved before.
void write_choice() {
  const int16_t number = PrinterNumber;
  Replace_File(PrinterChoiceFile, &number, sizeof number);
}

// The file output has no printer: no control codes, no form feed.
PrinterCodeSet plain_codes() {
  PrinterCodeSet plain;
  plain.PageLength = DefaultPrinterCodes().PageLength;
  return plain;
}
}  // namespace

void OpenPrinterTable() {
  ResetOutput();
  PrinterNumber = 0;
  // Must come before LoadPrinterCodes, which leaves the codes alone when the number is not in the
  // table.
  PrinterCodes = DefaultPrinterCodes();
  OpenCatalogueTable(TX_Print, PrinterTableDef(), &Printer);
  read_choice();
  LoadPrinterCodes();
}

void OpenPrinters() {
  OpenPrinterTable();
  OpenOutput();
}

void ClosePrinters() {
  CloseOutput();
  // A run that ends before the printers were opened keeps the saved choice.
  if (!TX_Print.IsOpen) return;
  TableClose(TX_Print);
  write_choice();
}

void LoadPrinterCodes() {
  if (PrinterNumber < 0) {
    PrinterCodes = plain_codes();
    status_text = PadRight("Uitvoer naar " + std::string(OutputFileName), StatusWidth);
  } else {
    TableSearch(TX_Print, 1, NumStr(PrinterNumber, 3));
    if (Found) {
      PrinterCodes = CodesOf(Printer);
      status_text = PadRight(Printer.Name.Str(), StatusWidth).substr(0, StatusWidth);
    } else {
      status_text = "Default printer (EPSON)  ";
    }
  }
  ShowPrinterName();
}

// Only while the printers are open: before that the text is that of an earlier run.
void ShowPrinterName() {
  if (TX_Print.IsOpen && !status_text.empty()) Put_Chars(StatusColumn, StatusRow, status_text);
}

PrinterCodeSet StoredPrinterCodes(const std::string& dir) {
  const std::filesystem::path base(dir);
  int16_t number = 0;
  DosFile choice;
  // A choice file that does not open leaves number at 0, which leads to the built-in codes.
  if (choice.Open((base / PrinterChoiceFile).string(), sizeof number, FileAccess::ReadOnly) == DosCode::Ok)
    choice.ReadRecord(0, &number);
  if (number < 0) return plain_codes();
  StoredFile table;
  if (number == 0 || table.Open((base / PrinterTableDef().DataFile).string(), sizeof(PrinterDef)) != DosCode::Ok)
    return DefaultPrinterCodes();
  std::vector<uint8_t> bytes;
  // Starts at record 1, passes over records whose DeletedLink is not 0 and stops at the first
  // failed read.
  for (int32_t n = 1; n < table.RecordCount() && table.ReadRecord(n, bytes) == DosCode::Ok; ++n) {
    PrinterDef p;
    std::memcpy(&p, bytes.data(), sizeof p);
    if (p.DeletedLink == 0 && p.Number == number) return CodesOf(p);
  }
  return DefaultPrinterCodes();
}
