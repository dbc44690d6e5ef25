#pragma once
// The printer table and the chosen printer: opened at start-up with the
// choice saved in "Printer.Def" (exactly the 2 bytes of PrinterNumber), the
// codes of the chosen printer put in force, and the printer's name shown at
// column 55 of row 25.
#include <string>

#include "table/dbtable.h"
#include "db/printer_record.h"
#include "print/codes.h"

extern DbTable TX_Print;
extern PrinterDef Printer;  // the printer table's record buffer

inline constexpr const char* PrinterChoiceFile = "Printer.Def";

// Start-up: the printer table, the saved choice, its codes, the output channel.
void OpenPrinters();
// As OpenPrinters, without opening the output channel (a tool that prints
// elsewhere must not open, and so empty, the printer of the setting).
void OpenPrinterTable();
// Shutdown: the output channel, the printer table, the choice into Printer.Def.
void ClosePrinters();
// The codes of printer PrinterNumber when the table has it (else they stay),
// and its name, or "Default printer (EPSON)  ", on row 25.
void LoadPrinterCodes();
// The codes of the printer chosen in the database in dir, read from its
// files as stored (Printer.Def and TX_Print.dta, for reading only): the
// built-in codes when none is chosen or found, no codes for Uitvoer.prn.
PrinterCodeSet StoredPrinterCodes(const std::string& dir);

// What LoadPrinterCodes showed on row 25, written there again (after the
// date line was redrawn).
void ShowPrinterName();
