#pragma once
// Where printed bytes go. The printer of the system is a setting, the
// environment variable TARVELOMINDAX_PRINTER:
//   a path         a device (/dev/usb/lp0), a FIFO or a file, opened once per
//                  run (a file is created or emptied), every job appended;
//   |command       each print job is piped into the command, which the shell
//                  runs; the job is handed over when it ends;
//   unset          the print spooler: each job piped into `lp -o raw`
//                  (raw, so that the printer's own control codes pass).
// A setting that is empty, or a | without a command, is a fault at the first print.
// Uitvoer.prn (a negative printer number) is a device of its own that turns
// the stream into plain text lines.
//
// No device blocks the program: opens do not wait (unless asked to), and a printer (or print
// command) that takes its bytes slowly, or a command that is slow to end, is
// waited for in steps of a tenth of a second, with the device's wait called
// between them (the caller keeps the clock and the keyboard alive there).
#include <functional>
#include <memory>
#include <string>

inline constexpr const char* PrinterSetting = "TARVELOMINDAX_PRINTER";

// Called about every tenth of a second while a device waits for its printer;
// false breaks the wait off (a key or a stop request wants attention).
using PrintWait = std::function<bool()>;

enum class Sent {
  Done,   // everything went
  Fault,  // the printer failed (FaultCause says why); the bytes of the call may be offered again
  Held,   // the wait was broken off: the rest stays with the device, Write("") or EndJob goes on
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual Sent Write(const std::string& bytes) = 0;
  // Starts a new page with the form-feed code; a fault is not reported.
  virtual void PageBreak(const std::string& form_feed) = 0;
  // Hands the job over: a command gets the end of its input and must end
  // well. On a fault the job is kept for another try.
  virtual Sent EndJob() = 0;
  // The user stopped the job: what the printer has not taken is dropped. A
  // command's input is ended after what it took, so that it prints that
  // (a spooler keeps the sheets handed over); it is not waited for.
  virtual void DropJob() = 0;

  // The cause of the last fault, in Dutch, at most FaultCauseWidth characters.
  const std::string& FaultCause() const { return cause_; }
  void SetWait(PrintWait wait) { wait_ = std::move(wait); }

 protected:
  std::string cause_;
  PrintWait wait_;
};

inline constexpr size_t FaultCauseWidth = 29;

// The device of the setting's value (nullptr: unset). `firstOpen` empties a
// file; later opens in the same run append to it. `openWaits`: the open of a
// FIFO waits for its reader as a command-line tool's would (no screen to keep alive).
std::unique_ptr<PrintDevice> MakePrinterDevice(const char* setting, bool first_open, bool open_waits = false);
// Plain text lines in the file: texts at their columns, overprinted text
// merged onto its line, no control bytes, no form feeds.
std::unique_ptr<PrintDevice> MakeLineFileDevice(const std::string& file_name, bool first_open, bool open_waits = false);
