#pragma once
// The printer definitions as a source file (data/printers.txt): one block
// per printer, lines "field: value" as in the species file.
//
//   nummer: 1                      1..999, unique
//   naam: Epson ESC/P              at most 45 characters
//   vet aan: 27 71                 a code: up to three stored bytes 0..255
//   ...                            (200 stands for the byte 0, a 0 for no byte)
//   paginalengte: 66               20..100; 66 when left out
//
// A code without bytes is left out. Export writes the stored bytes without
// their trailing zeros, so that import gives the same records back.
#include <string>
#include <vector>

#include "exchange/source.h"
#include "db/printer_record.h"

inline constexpr const char* PrintersFile = "printers.txt";

// The field names of codes 1..17 in storage order.
const char* PrinterCodeField(int c);

// Parses and checks the file; printers in number order, names padded with
// spaces to 45 as the program stores them.
std::vector<SourceError> ReadPrinterSource(const std::string& text, std::vector<PrinterDef>& printers);
std::string WritePrinterSource(const std::vector<PrinterDef>& printers);

// Builds the printer table in the current directory from the printers.
// Engine faults are fatal as anywhere.
void StorePrinterTable(const std::vector<PrinterDef>& printers);
// The files of the printer table.
std::vector<std::string> PrinterTableFiles();

