#include "cli/sheet.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "cli/pdf.h"
#include "platform/cp437.h"
#include "print/codes.h"
#include "print/data_sheet.h"
#include "print/output.h"
#include "cli/resolve.h"

namespace {

// The sheet of the species in the buffer with these codes on the device
// that `open` attaches; the chosen printer and its codes are kept.
void print_sheet(const PrinterCodeSet& codes, int16_t printer, const std::function<void()>& open) {
  const PrinterCodeSet chosenCodes = PrinterCodes;
  const int16_t chosen = PrinterNumber;
  Reset_Output();
  PrinterCodes = codes;
  PrinterNumber = printer;
  open();
  PrintDataSheet();
  const bool written = !PrintAborted;
  EndPrintJob();
  CloseOutput();
  PrinterCodes = chosenCodes;
  PrinterNumber = chosen;
  if (!written)
    throw CliFailure{ExitUsage, "het gegevensblad kan niet worden geschreven" +
                                    (Last_Print_Fault().empty() ? "" : " (" + Last_Print_Fault() + ")")};
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string SheetText() {
  // A printer number below zero prints into the line file, which keeps the
  // texts at their columns; with no codes in force nothing else reaches it.
  print_sheet(PrinterCodeSet{}, -1, OpenOutput);
  std::istringstream lines(read_file(OutputFileName));
  std::string text, line;
  while (std::getline(lines, line)) text += Cp437_To_Utf8(line) + "\n";
  return text;
}

int SheetPdf(const std::string& pdf, std::ostream& err) {
  const std::string stream = std::filesystem::absolute("gegevensblad.prn").string();
  print_sheet(DefaultPrinterCodes(), 0, [&stream] { OpenOutputOn(stream); });
  return Render_Pdf_Command(stream, pdf, "", err);
}
