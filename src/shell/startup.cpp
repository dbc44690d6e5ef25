/*
 * Runs the program from module start to exit code. MainProcedure first settles whether the
 * database may be used, refused or consulted through a private copy, then opens the help table,
 * the wood tables and the printers, and repeats the menu pass without end. The way out is Halt,
 * which ProgramMain catches as a ProgramHalt and turns into the exit code. The normal end goes
 * through NormalEnd and Shut_Down; a refusal halts directly, as nothing is open yet.
 */
#include "shell/startup.h"

#include <initializer_list>

#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/video.h"
#include "shell/colours.h"
#include "shell/commands.h"
#include "shell/consult.h"
#include "shell/help_editor.h"
#include "shell/help_table.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "print/printers.h"
#include "select/selection.h"
#include "ui/dates.h"
#include "ui/errors.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/picker.h"
#include "ui/screen.h"

namespace {
std::vector<std::string> program_args;
// True until the first menu pass has shown the title. ResetProgramState does not touch it, so
// InitModules sets it again for a second run in the same process.
bool show_title = true;

const char* const StatusText =
    "F1=HELP               T A R V E L O M I N D A X  versie 1.0          ESC=Terug";

void clear_screen() { Clear_Block(1, 1, 80, Screen_Lines, Colours.TextFg, Colours.TextBg); }

void message_window_lines(const char* first, const char* second) {
  uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  Put_Text(27, 11, fg, bg, first);
  Put_Text(27, 12, fg, bg, second);
  Put_Text(29, 14, fg, bg, "Moment A.U.B........");
}

// The window stays open on return; MainProcedure closes it with Close_Window once tables and
// printers are open.
void open_files_window() {
  Open_Window(20, 10, 60, 15, Colours.MessageFg, Colours.MessageBg, 2);
  message_window_lines("Bestanden worden geopend en", "indexen worden aangemaakt");
}

void register_hot_keys() {
  Add_Hot_Key(key::F1, HelpWindow);
  if (MaintenanceMode()) Add_Hot_Key(key::AltF1, HelpEditor);
}

// A window of Dutch lines with "Druk op een toets." below them; waits for the key.
void notice_window(std::initializer_list<const char*> lines) {
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  // Leaves room for the lines, a blank row, the prompt and the frame. Three lines take rows 10 to
  // 12, the prompt row 14, and the bottom is 11 + 3 + 1 = 15.
  const int bottom = 11 + static_cast<int>(lines.size()) + 1;
  {
    WindowGuard window(12, 9, 68, bottom, fg, bg, 2);
    int row = 10;
    for (const char* line : lines) Put_Text(15, row++, fg, bg, line);
    Put_Text(15, row + 1, fg, bg, "Druk op een toets.");
    Hide_Cursor();
    Last_Key = Read_Key();
  }
  Normal_Cursor();
}

// Say why the program does not start and end before any file is opened or
// written (the settings file neither).
[[noreturn]] void refuse(std::initializer_list<const char*> lines) {
  // A refusal comes before MainProcedure loads the colours, and the notice is drawn with them.
  Load_Colours();
  clear_screen();
  notice_window(lines);
  clear_screen();
  Halt(1);
}

[[noreturn]] void refuse_database_in_use() {
  // A second program on the same database would corrupt its indexes.
  refuse({"De gegevens in deze map zijn al in gebruik bij een",
          "ander programma (Tarvelomindax of tarvelomindax-db).",
          "Twee programma's tegelijk beschadigen de indexen.",
          "Sluit eerst het andere programma af."});
}

[[noreturn]] void refuse_read_only() {
  refuse({"De gegevens in deze map kunnen niet worden gewijzigd",
          "(alleen lezen). Onderhoud (INVOEREN) is hier niet",
          "mogelijk; zonder INVOEREN kunt u het handboek wel",
          "raadplegen."});
}

[[noreturn]] void refuse_without_copy(const std::string& why) {
  // Text starts at column 15 and the right frame is at 68, so 52 characters end at column 66,
  // inside the window. The named string also keeps the pointer from c_str valid while the notice
  // is drawn.
  const std::string reason = why.substr(0, 52);
  refuse({"Er kan geen eigen kopie van het handboek worden", "gemaakt om het te raadplegen:", reason.c_str()});
}

// Before the tables are opened and before a stop could run the normal end:
// the program consults a private copy.
void announce_consulting(DatabaseUse use) {
  Load_Colours();
  clear_screen();
  if (use == DatabaseUse::ConsultInUse)
    notice_window({"Het handboek is in gebruik bij een ander programma.",
                   "U ziet het handboek zoals het op dit moment is;",
                   "wat daarna verandert, ziet u bij een volgende start.",
                   "Uw selectie en instellingen worden niet bewaard."});
  else
    notice_window({"Dit handboek kan niet worden gewijzigd (alleen",
                   "lezen). U raadpleegt een eigen kopie ervan;",
                   "uw selectie en instellingen worden niet bewaard."});
}

// Sets the clock's place, which DrawDateLine relies on, so it must run before the first date line
// is drawn. After that the clock is refreshed as the idle procedure.
void start_clock() {
  ClockColumn = 5;
  ClockRow = 25;
  ClockForeground = Colours.HighFg;
  ClockBackground = Colours.HighBg;
  Set_Idle_Proc(ShowClock);
}

// Both bars are drawn anew on each pass, so colours changed from the menu show at the next one.
// The fill keeps to rows 2 to 24 and leaves the bars alone.
void menu_pass() {
  DrawStatusLine();
  DrawDateLine();
  Fill_Block(1, 2, 80, 24, Colours.TextFg, Colours.BackColour, '\xB0');
  BuildMainMenu();
  if (show_title) {
    TitleWindow();
    show_title = false;
  }
  Run_Menu(MainMenu);
  DisposeMainMenu();
}
}  // namespace

void SetProgramArguments(const std::vector<std::string>& args) { program_args = args; }

bool MaintenanceMode() { return !program_args.empty() && program_args[0] == "INVOEREN"; }

void InitModules() {
  ResetProgramState();
  RegisterSubsystems();
  show_title = true;
}

void DrawStatusLine() {
  Clear_Block(1, 1, 80, 1, Colours.HighFg, Colours.HighBg);
  Put_Chars(2, 1, StatusText);
}

void DrawDateLine() {
  Clear_Block(1, 25, 80, 25, Colours.HighFg, Colours.HighBg);
  Put_Centred(25, Colours.HighFg, Colours.HighBg, DateText());
  // Copied again here because the colours may have changed since start_clock.
  ClockForeground = Colours.HighFg;
  ClockBackground = Colours.HighBg;
  ShowClock();
  ShowPrinterName();
}

void MainProcedure() {
  // Held until the program's end has written everything back; a private
  // copy goes away with it.
  DatabaseForRun database(MaintenanceMode());
  // Both refusals come before any table is opened and before Stop_Procedure is set, so they end
  // without the normal shutdown.
  if (database.Use() == DatabaseUse::RefuseInUse) refuse_database_in_use();
  if (database.Use() == DatabaseUse::RefuseReadOnly) refuse_read_only();
  if (database.Consulting()) {
    if (!database.EnterPrivateCopy()) refuse_without_copy(database.Error());
    announce_consulting(database.Use());
  }
  // From here a stop runs NormalEnd. Set any earlier, a stop during the consulting notice would
  // try to close tables that are not open.
  Stop_Procedure = [] { NormalEnd(); };
  Help_Context = 1;
  Load_Colours();
  clear_screen();
  // Comes before the hot keys, since F1 searches this table as soon as it is pressed.
  OpenHelpTable();
  register_hot_keys();
  DrawStatusLine();
  start_clock();
  DrawDateLine();
  open_files_window();
  OpenAllTables(Shut_Down);
  OpenPrinters();
  Close_Window();
  Hide_Cursor();
  // The loop has no exit of its own: the halt exception leaves it, and its unwinding releases the
  // database after Shut_Down has closed the tables.
  for (;;) menu_pass();
}

void TitleWindow() {
  uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  WindowGuard window(20, 7, 60, 21, fg, bg, 2);
  Put_Text(30, 8, fg, bg, "TARVELOMINDAXDISKETTE");
  Put_Text(22, 10, fg, bg, "Elektronische uitgave van het");
  Put_Text(22, 11, fg, bg, "Handboek Handelshoutsoorten");
  Put_Text(25, 13, fg, bg, "Systeemontwerp : Tarvelo Systemen");
  Put_Text(25, 14, fg, bg, "Programmatuur  : Tarvelo Systemen");
  Put_Text(25, 15, fg, bg, "Gegevens       : Houtdocumentatie");
  Put_Text(22, 17, fg, bg, "Boeknummer 90-0000-000-1");
  Put_Text(22, 19, fg, bg, "Eerste uitgave 2026");
  Put_Text(29, 20, fg, bg, "Stichting Houtkennis");
  Last_Key = Read_Key();
}

void Shut_Down() {
  // A pending error is shown first, before the closing message covers the screen.
  Show_Error_Box();
  {
    WindowGuard window(20, 10, 60, 15, Colours.MessageFg, Colours.MessageBg, 2);
    message_window_lines("Bestanden worden gesloten en", "indexen worden bijgewerkt");
    // No key is read while the files close, so the message has to be sent to the screen here.
    if (Has_Backend()) Console().Present();
    CloseAllTables();
    ClosePrinters();
    Save_Colours();
    // The help keys go before the help table is closed; otherwise F1 or Alt-F1 could search a
    // closed table.
    Remove_Hot_Key(key::F1);
    if (MaintenanceMode()) Remove_Hot_Key(key::AltF1);
    CloseHelpTable();
  }
  Normal_Cursor();
  clear_screen();
}

void NormalEnd() {
  // Cleared first, so that a stop asked for during the shutdown does not start this function
  // again.
  Stop_Procedure = nullptr;
  // Must precede Shut_Down, while the tables are still open.
  ClearSelection();
  Shut_Down();
  clear_screen();
  Halt(0);
}
