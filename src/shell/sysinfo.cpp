/*
 * Shows one window of figures and waits for a key. Record counts come from the tables through
 * SystemTables, disk, memory and version figures from System_Figures, and SizedFigure picks a unit
 * that keeps each size inside the frame.
 */
#include "shell/sysinfo.h"

#include "platform/system_figures.h"
#include "shell/system_tables.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

// The count lines by table; houtland has none.
const std::pair<const char*, const char*> kCountLines[] = {
    {"houtnaam", "Aantal handelsnamen     :  "}, {"Synoniem", "Aantal in namenregister :  "},
    {"Botanie", "Aantal botanische namen :  "},  {"Landen", "Aantal landen           :  "},
    {"Familie", "Aantal familie's        :  "},  {"helptxt", "Aantal helpregels       :  "},
    {"TX_Print", "Aantal printers         :  "}};

// The window's inside ends at column 77: a figure from column x has this room.
int room_from(int x) { return 77 - x + 1; }

void put_line(int row, const std::string& text) {
  Put_Text(42, row, Colours.MessageFg, Colours.MessageBg, text);
}

void put_counts() {
  // Opens the tables the program does not hold and closes them when this function returns, before
  // the wait for a key.
  const SystemTables tables;
  // The seven labels fill rows 11 to 17; put_figures goes on at row 18.
  int row = 11;
  for (const auto& [name, label] : kCountLines) {
    int32_t count = 0;
    for (const SystemTables::Entry& e : tables.Tables())
      if (e.Def->Name == name && e.Table) count = LiveRecords(*e.Table);
    put_line(row++, label + NumStr(count, 5));
  }
}

void put_figures() {
  const SystemFigures f = System_Figures();
  const std::string disk_total = "Totale ruimte op disk   :  ";
  const std::string disk_free = "Beschikbaar op disk     :  ";
  const std::string memory = "Beschikbaar geheugen    :";
  // The label is 27 cells long, so the figure starts at column 69 and has 77 - 69 + 1 = 9 cells.
  put_line(18, disk_total + SizedFigure(f.DiskTotal, 1, 5, room_from(42 + 27)));
  put_line(19, disk_free + SizedFigure(f.DiskFree, 1, 5, room_from(42 + 27)));
  put_line(20, "Dit is DOS-versie       :  " + NumStr(f.KernelMajor, 2) + "." + NumStr(f.KernelMinor, 2));
  put_line(21, memory + SizedFigure(f.MemoryFree, 0, 7, room_from(42 + 25)));
}

}  // namespace

std::string SizedFigure(uint64_t bytes, int first, int width, int room) {
  static const char* const units[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
  constexpr int Last = 6;
  std::string text;
  for (int u = first; u <= Last; ++u) {
    uint64_t divisor = 1;
    for (int k = 0; k < u; ++k) divisor *= 1000;
    // Rounds half up without doubling the remainder, which could overflow for other divisors. For
    // 1500 bytes in KB the remainder 500 equals 1000 - 500, giving 2; 1499 gives 1.
    const uint64_t value = bytes / divisor + (bytes % divisor >= divisor - bytes % divisor ? 1 : 0);
    std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < width) number = Spaces(width - static_cast<int>(number.size())) + number;
    text = number + " " + units[u];
    // With first 1, width 5 and room 9, 1234567890 bytes give "1234568 KB", 10 cells and too wide,
    // then " 1235 MB", which fits. If no unit fits, the EB text is returned although it is wider
    // than room.
    if (static_cast<int>(text.size()) <= room) break;
  }
  return text;
}

void SystemInformation() {
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  WindowGuard window(40, 10, 78, 23, fg, bg, 2);
  Put_Text(51, 10, fg, bg, "SYSTEEM INFORMATIE");
  put_counts();
  put_figures();
  Put_Text(51, 23, fg, bg, "Druk op een toets...");
  Last_Key = Read_Key();
}
