#include "print/output.h"

#include <cstdlib>
#include <memory>

#include "platform/backend.h"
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

// The fault window; true when the user stops the job. Without a console
// (the database tool) nobody can answer, and the job stops.
bool stop_after_fault() {
  if (!Has_Backend()) return true;
  Beep();
  FlushKeyboard();
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  {
    WindowGuard window(25, 10, 55, 13, fg, bg, 2);
    Put_Text(26, 11, fg, bg, PrinterNumber < 0 ? "   Uitvoer Storing.......    " : "   Printer Storing.......    ");
    Put_Text(26, 12, fg, bg, "Enter=Vervolg Escape=Afbreken");
    Last_Key = Read_Key();
  }
  return Last_Key == key::Esc;
}

// Esc typed while printing asks whether to stop; other keys are dropped.
void check_keyboard() {
  if (!Has_Backend() || !Console().KeyWaiting()) return;
  if (Read_Console_Key() == key::Esc && AskYesNo(20, "Wilt U het printen afbreken")) PrintAborted = true;
}
}  // namespace

void OpenOutput() {
  if (PrinterNumber < 0) {
    OpenLineOutputOn(OutputFileName);
  } else {
    OpenOutputOn(std::getenv(PrinterSetting) ? std::getenv(PrinterSetting) : "");
  }
}

void OpenLineOutputOn(const std::string& fileName) {
  device = MakeLineFileDevice(fileName, first_open);
  first_open = false;
  PrintAborted = false;
}

void OpenOutputOn(const std::string& printer) {
  device = MakePrinterDevice(printer.c_str(), first_open);
  first_open = false;
  PrintAborted = false;
}

void CloseOutput() { device.reset(); }

void WriteOut(const std::string& bytes) {
  while (!(device && device->Write(bytes))) {
    PrintAborted = stop_after_fault();
    if (PrintAborted) break;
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
    if (device) device->PageBreak(PrinterCodes(code::FormFeed));
  }
  if (PrintAborted) return;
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
    while (!stopped && !device->EndJob()) stopped = stop_after_fault();
    if (stopped) device->DropJob();
    Last_Key = 0;
  }
  PrintAborted = false;
}

void Reset_Output() {
  device.reset();
  first_open = true;
  CurrentLine = 0;
  CurrentColumn = 0;
  PrintAborted = false;
}
