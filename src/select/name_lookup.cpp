#include "select/name_lookup.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/list_support.h"
#include "select/action_menu.h"
#include "select/characteristics.h"
#include "select/progress.h"
#include "select/selection.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr uint16_t kListHelp = 15, kMenuHelp = 16;
constexpr size_t kLineWidth = 38;  // columns 22..59

enum Action { View = 1, ByOtherName, ByBotanicalName, Clear, PrintThis, PrintSelection };

// 1: trade-name order (houtnaam.idx, incremental search), 2: number order
// (houtnr.idx, number entry). The order number is the index number.
int order = 1;

// A five-digit number takes a fifth place, and the line is then cut to the
// width of the list: it must not run over the frame.
void format_lookup_line() {
  const std::string line = std::string(Species.Selected != 0 ? "=> " : "   ") + NumStr(Species.Number, 4) + " " +
                           PadRight(Species.TradeName.Str(), 30);
  LineBuffer = line.substr(0, kLineWidth);
}

void paint_lookup_frame() {
  Put_Text(32, 5, Colours.HighFg, Colours.HighBg, "HOUTSOORTEN");
  Put_Text(25, 6, Colours.TextFg, Colours.TextBg, "Nummer  Handelsnaam");
  PaintKeyLegend({{22, "Enter", "=Selecteer"}, {38, "F2", "=Zoek"}, {46, "F10", "=Keuzemenu"}});
}

void toggle_species_mark() {
  Species.Selected = Species.Selected != 0 ? 0 : 1;
  TableUpdate(houtnaam);
  Push_Key(key::Down);
}

void lookup_menu() {
  RunActionMenu({56, 16, 78, 23,
                 {"Bekijken             ", "In namenregister sel.", "Botanisch selecteren ", "Selectie verwijderen ",
                  "Deze printen         ", "Selectie printen     "},
                 kMenuHelp, kListHelp, {key::F10, key::Enter}});
}

void paint_name_frame() {
  Put_Text(39, 5, Colours.HighFg, Colours.HighBg, "SELECTEREN HOUTSOORTEN");
  Put_Text(40, 6, Colours.TextFg, Colours.TextBg, ActionChoice == ByOtherName ? "Namenregister" : "Botanische naam");
  PaintKeyLegend({{37, "Enter", "=Selecteer"}, {55, "F2", "=Zoek"}});
}

void format_other_name() { LineBuffer = PadRight(OtherName.Name.Str(), 30); }
void format_botanical_name() { LineBuffer = PadRight(Botanical.Name.Str(), 30); }

// The list of other names or botanical names; Enter selects through the
// highlighted one, F10 and Esc leave without selecting.
void select_through_name(int kind) {
  DbTable& names = kind == LinkOtherName ? Synoniem : Botanie;
  if (LiveRecords(names) == 0) {
    Beep();
    Last_Key = 0;
    return;
  }
  // The list opens on the name in the buffer: the first one at the start of
  // the lookup, afterwards the one chosen or shown last.
  StandOnRecord(names, 1);
  {
    ExitKeysSet exits({key::Enter, key::F10});
    if (kind == LinkOtherName)
      BrowseList(36, 5, 69, 24, Synoniem, format_other_name, paint_name_frame, entry_mode::Search, 1);
    else
      BrowseList(36, 5, 69, 24, Botanie, format_botanical_name, paint_name_frame, entry_mode::Search, 1);
  }
  if (Last_Key == key::Enter) {
    const int16_t number = kind == LinkOtherName ? OtherName.Number : Botanical.Number;
    SelectByName(std::to_string(kind) + NumStr(number, 5));
  }
  Last_Key = 0;
}

void act() {
  switch (ActionChoice) {
    case View: CharacteristicsScreen(false, true); break;
    case ByOtherName: select_through_name(LinkOtherName); break;
    case ByBotanicalName: select_through_name(LinkBotanical); break;
    case Clear: ClearSelection(); break;
    case PrintThis: PrintThisSpecies(); break;
    case PrintSelection: PrintAllSelected(); break;
    default: return;
  }
  Last_Key = 0;
}

// Trade-name keys are the first five letters, which several species may
// share; the highlighted species is therefore remembered by its number and
// the list's index put on exactly its record.
void stand_on_species(int32_t number) {
  TableSearch(houtnaam, 2, NumStr(number, 5));
  if (Found) StandOnRecord(houtnaam, order);
  if (!Found) TableFirst(houtnaam, order);
}

}  // namespace

void SelectByName(const std::string& key) {
  TableFirst(houtland, 1);
  const int32_t n = LiveRecords(houtland);
  ProgressWindow progress(25, "Selecteren.   Moment A.U.B.....", n);
  int32_t i = 1, count = 0;
  for (; Found; TableNext(houtland, 1), ++i) {
    progress.Step(i, Colours.TextFg, Colours.TextBg);
    if (count > 0) progress.Hits(count);
    if (NumStr(NameLink.Kind, 1) + NumStr(NameLink.NameNumber, 5) != key) continue;
    TableSearch(houtnaam, 2, NumStr(NameLink.SpeciesNumber, 5));
    if (!Found) continue;  // a link to a missing species is passed over
    Species.Selected = 1;
    TableUpdate(houtnaam);
    ++count;
  }
}

void NameLookup() {
  order = 1;
  CharacteristicsPage = 1;
  TableFirst(Synoniem, 1);
  TableFirst(Botanie, 1);
  TableSearch(houtnaam, 3, "1");
  if (!Found) TableFirst(houtnaam, order);
  if (LiveRecords(houtnaam) == 0) return;
  int32_t highlighted = Species.Number;
  ActionChoice = NoAction;
  do {
    Help_Context = kListHelp;
    {
      HotKeyAdded mark(key::Enter, toggle_species_mark);
      HotKeyAdded menu(key::F10, lookup_menu);
      ExitKeysSet exits({key::Tab});
      stand_on_species(highlighted);
      BrowseList(21, 5, 60, 24, houtnaam, format_lookup_line, paint_lookup_frame,
                 order == 1 ? entry_mode::Search : entry_mode::Number, static_cast<uint8_t>(order));
      highlighted = Species.Number;
    }
    if (Last_Key == key::Tab) order = order == 1 ? 2 : 1;
    act();
    ActionChoice = NoAction;
  } while (Last_Key != key::Esc);
}
