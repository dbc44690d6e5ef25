#include "print/output.h"

#include <cstdlib>
#include <memory>

#include "platform/backend.h"
#include "platform/halt.h"
#include "print/codes.h"
#include "print/device.h"
#include "ui/dates.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

int16_t PrinterNumber = 0;
int32_t CurrentLine = 0;
int32_t CurrentColumn = 0;
bool PrintAborted = false;

namespace {
std::unique_ptr<PrintDevice> device;
bool first_open = true;
std::string last_fault;

// The fault window with its cause; true when the user stops the job. Without
// a console (the database tool) nobody can answer, and the job stops.
bool stop_after_fault() {
  last_fault = device ? device->FaultCause() : "";
  if (!Has_Backend()) return true;
  Beep();
  FlushKeyboard();
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  {
    WindowGuard window(25, 10, 55, 14, fg, bg, 2);
    Put_Text(26, 11, fg, bg, PrinterNumber < 0 ? "   Uitvoer Storing.......    " : "   Printer Storing.......    ");
    const std::string cause = last_fault.substr(0, FaultCauseWidth);
    Put_Text(26 + static_cast<int>(FaultCauseWidth - cause.size()) / 2, 12, fg, bg, cause);
    Put_Text(26, 13, fg, bg, "Enter=Vervolg Escape=Afbreken");
    Last_Key = Read_Key();
  }
  return Last_Key == key::Esc;
}

// A stop request (SIGTERM, SIGHUP, Ctrl-C) stops the job, as the user would,
// and ends the program the way Stoppen does.
void stop_for_good() {
  PrintAborted = true;
  if (device) device->DropJob();
  Check_Stop_Request();  // runs the stop procedure and halts, unless the program is ending already
}

// Esc typed while printing asks whether to stop; other keys are dropped.
void check_keyboard() {
  if (Stop_Requested) return stop_for_good();
  if (!Has_Backend() || !Console().KeyWaiting()) return;
  if (Read_Console_Key() == key::Esc && AskYesNo(20, "Wilt U het printen afbreken")) PrintAborted = true;
}

// While a device waits for a slow printer: the clock goes on and the screen
// is shown; a key or a stop request breaks the wait off, to be seen to by
// check_keyboard outside the device.
bool keep_waiting() {
  if (Stop_Requested) return false;
  if (!Has_Backend()) return true;
  Run_Idle_Proc();
  Backend& con = Console();
  con.Present();
  con.WaitInput(0);  // takes in what the terminal sent (keys, a resize, a hang-up)
  return !Stop_Requested && !con.KeyWaiting();
}

void open_device(std::unique_ptr<PrintDevice> d) {
  device = std::move(d);
  last_fault.clear();
  device->SetWait(keep_waiting);
  first_open = false;
  PrintAborted = false;
}
}  // namespace

void OpenOutput() {
  if (PrinterNumber < 0)
    OpenLineOutputOn(OutputFileName);
  else
    open_device(MakePrinterDevice(std::getenv(PrinterSetting), first_open, !Has_Backend()));
}

// Without a console (the database tool) a FIFO's open waits for its reader.
void OpenLineOutputOn(const std::string& file_name) {
  open_device(MakeLineFileDevice(file_name, first_open, !Has_Backend()));
}

void OpenOutputOn(const std::string& printer) {
  open_device(MakePrinterDevice(printer.c_str(), first_open, !Has_Backend()));
}

const std::string& LastPrintFault() { return last_fault; }

void CloseOutput() { device.reset(); }

void WriteOut(const std::string& bytes) {
  std::string offer = bytes;
  while (!PrintAborted) {
    const Sent sent = device ? device->Write(offer) : Sent::Fault;
    if (sent == Sent::Done) break;
    if (sent == Sent::Held) {
      check_keyboard();
      offer.clear();  // the device goes on with what it holds
      continue;
    }
    PrintAborted = stop_after_fault();
    offer = bytes;
  }
  Last_Key = 0;
}

void PrintAt(int32_t column, int32_t line, const std::string& text) {
  if (PrintAborted) return;
  while (line > CurrentLine && !PrintAborted) {
    WriteOut("\r\n");
    ++CurrentLine;
    CurrentColumn = 0;
  }
  check_keyboard();
  if (line < CurrentLine && !PrintAborted) {
    CurrentLine = 0;
    // A form feed leaves the column as it was, so CurrentColumn is not reset here.
    if (device) device->PageBreak(PrinterCodes(code::FormFeed));
  }
  if (PrintAborted) return;
  // From column 30 to 22 takes a carriage return and 22 spaces; from 10 to 22 just 12 spaces. An
  // equal column also goes by way of the margin, which the data sheet relies on when it sets
  // CurrentColumn itself.
  if (CurrentColumn >= column)
    WriteOut("\r" + Spaces(column) + text);
  else
    WriteOut(Spaces(column - CurrentColumn) + text);
  CurrentColumn = column + static_cast<int32_t>(text.size());
}

void EjectPage() { PrintAt(0, 0, ""); }

void EndPrintJob() {
  if (device) {
    bool stopped = PrintAborted;
    while (!stopped) {
      const Sent sent = device->EndJob();
      if (sent == Sent::Done) break;
      if (sent == Sent::Held) {
        check_keyboard();
        stopped = PrintAborted;
      } else {
        stopped = stop_after_fault();
      }
    }
    if (stopped) device->DropJob();
    Last_Key = 0;
  }
  PrintAborted = false;
}

void ResetOutput() {
  device.reset();
  first_open = true;
  CurrentLine = 0;
  CurrentColumn = 0;
  PrintAborted = false;
}
