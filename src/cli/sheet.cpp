#include "cli/sheet.h"

#include <sys/mman.h>
#include <unistd.h>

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
  const PrinterCodeSet chosen_codes = PrinterCodes;
  const int16_t chosen = PrinterNumber;
  ResetOutput();
  PrinterCodes = codes;
  PrinterNumber = printer;
  open();
  PrintDataSheet();
  const bool written = !PrintAborted;
  EndPrintJob();
  CloseOutput();
  PrinterCodes = chosen_codes;
  PrinterNumber = chosen;
  if (!written)
    throw CliFailure{ExitUsage, "het gegevensblad kan niet worden geschreven" +
                                    (LastPrintFault().empty() ? "" : " (" + LastPrintFault() + ")")};
}

// A file in memory (memfd), reachable by name for the print devices and the
// PDF command, gone with its descriptor.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("tarvelomindax-blad", MFD_CLOEXEC)) {
    if (fd_ < 0) throw CliFailure{ExitUsage, "geen werkgeheugen voor het gegevensblad"};
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }
  std::string Bytes() const {
    std::ifstream in(Name(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  int fd_;
};

}  // namespace

std::string SheetText() {
  // A printer number below zero prints into the line file, which keeps the
  // texts at their columns; with no codes in force nothing else reaches it.
  const MemoryFile file;
  print_sheet(PrinterCodeSet{}, -1, [&file] { OpenLineOutputOn(file.Name()); });
  std::istringstream lines(file.Bytes());
  std::string text, line;
  while (std::getline(lines, line)) text += Cp437_To_Utf8(line) + "\n";
  return text;
}

int SheetPdf(const std::string& pdf, std::ostream& err) {
  const MemoryFile stream;
  print_sheet(DefaultPrinterCodes(), 0, [&stream] { OpenOutputOn(stream.Name()); });
  return RenderPdfCommand(stream.Name(), pdf, "", err);
}
