#pragma once
// Where printed bytes go. The printer of the system is a setting, the
// environment variable TARVELOMINDAX_PRINTER:
//   a path         a device (/dev/usb/lp0) or a file, opened once per run
//                  (created or emptied), every job appended;
//   |command       each print job is piped into the command, which the shell
//                  runs; the job is handed over when it ends;
//   unset, empty   the print spooler: each job piped into `lp -o raw`
//                  (raw, so that the printer's own control codes pass).
// Uitvoer.prn (a negative printer number) is a device of its own that turns
// the stream into plain text lines.
#include <memory>
#include <string>

inline constexpr const char* PrinterSetting = "TARVELOMINDAX_PRINTER";

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  // False on a fault (cannot open, cannot start, write failed); the caller
  // may offer the same bytes again.
  virtual bool Write(const std::string& bytes) = 0;
  // Starts a new page with the form-feed code; a fault is not reported.
  virtual void PageBreak(const std::string& formFeed) = 0;
  // Hands the job over. False on a fault, the job kept for another try.
  virtual bool EndJob() = 0;
  // Forgets the job (the user stopped it).
  virtual void DropJob() = 0;
};

// The device of the setting's value (nullptr: unset). `firstOpen` empties a
// file; later opens in the same run append to it.
std::unique_ptr<PrintDevice> MakePrinterDevice(const char* setting, bool firstOpen);
// Plain text lines in the file: texts at their columns, overprinted text
// merged onto its line, no control bytes, no form feeds.
std::unique_ptr<PrintDevice> MakeLineFileDevice(const std::string& fileName, bool firstOpen);
