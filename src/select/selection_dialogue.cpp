#include "select/selection_dialogue.h"

#include <string>

#include "db/tables.h"
#include "maint/list_support.h"
#include "maint/species_pages.h"
#include "select/action_menu.h"
#include "select/characteristics.h"
#include "select/match.h"
#include "select/selection.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {
constexpr int kSelectionIndex = 3;
constexpr uint16_t kListHelp = 8, kMenuHelp = 9;

enum Action { View = 1, PrintThis, PrintAll, Narrow, Clear };

void paint_result_frame() {
  Put_Text(29, 5, Colours.HighFg, Colours.HighBg, "GESELECTEERDE HOUTSOORTEN");
  Put_Text(27, 6, Colours.TextFg, Colours.TextBg, "Nummer  Handelsnaam");
  PaintKeyLegend({{27, "Esc", "=Hoofdmenu"}, {42, "F10", "=Keuzemenu"}});
}

void result_menu() {
  RunActionMenu({58, 16, 79, 22,
                 {"Bekijken            ", "Deze printen        ", "Alle printen        ", "Extra selectie      ",
                  "Selectie verwijderen"},
                 kMenuHelp, kListHelp, {key::F10}});
}

void none_selected() {
  WindowGuard window(20, 15, 60, 19, Colours.MessageFg, Colours.MessageBg, 2);
  Put_Text(21, 16, Colours.MessageFg, Colours.MessageBg, "Van de houtsoorten in het tarvelomindax");
  Put_Text(21, 17, Colours.MessageFg, Colours.MessageBg, "voldoet geen enkele aan de gestelde");
  Put_Text(21, 18, Colours.MessageFg, Colours.MessageBg, "criteria. Probeer andere criteria !");
  Read_Key();
}

// The result list's number entry takes a species number as the user knows
// it: "selectie.idx" keys are "1" and the number in five, so a typed number
// is searched behind the "1" (the bare key would find only numbers from
// 10000 up, and none of the handbook's species).
class SelectedByNumber final : public RecordCursor {
 public:
  explicit SelectedByNumber(DbTable& table) : table_(table) {}
  bool First(int index) override { return table_.First(index); }
  bool Last(int index) override { return table_.Last(index); }
  bool Next(int index) override { return table_.Next(index); }
  bool Previous(int index) override { return table_.Previous(index); }
  bool Search(int index, const std::string& text) override { return table_.Search(index, "1" + text); }
  void ReturnTo(int index, int32_t record) override { table_.ReturnTo(index, record); }
  int32_t Current() const override { return table_.Current(); }
  int KeyLength(int index) const override { return table_.KeyLength(index) - 1; }

 private:
  DbTable& table_;
};

// The list of the selected species, opened on the remembered one (or the
// first); without any selected species the message instead, and Last_Key Esc.
void show_selected(const std::string& remembered) {
  SpeciesPrefix selected_only("1");
  HotKeyAdded menu(key::F10, result_menu);
  TableSearch(houtnaam, kSelectionIndex, remembered.empty() ? "1" : remembered);
  if (!Found) TableFirst(houtnaam, kSelectionIndex);
  if (Found) {
    SelectedByNumber cursor(houtnaam);
    BrowseList(26, 5, 55, 24, cursor, FormatSpeciesLine, paint_result_frame, 1, kSelectionIndex);
  } else {
    none_selected();
    Last_Key = key::Esc;
  }
}

// Acts on the choice of the menu; the key left in Last_Key decides whether
// the list comes back. The remembered key is emptied when the list should
// start again at the first selected species.
void act(std::string& remembered) {
  switch (ActionChoice) {
    case View: CharacteristicsScreen(false, true); Last_Key = 0; break;
    case PrintThis: PrintThisSpecies(); Last_Key = 0; break;
    case PrintAll: PrintAllSelected(); Last_Key = 0; break;
    case Narrow:
      CharacteristicsScreen(true, false);
      if (Last_Key != key::Esc) MatchSpecies(false, ExtraCriteria);
      Last_Key = 0;
      remembered.clear();
      break;
    case Clear: ClearSelection(); Last_Key = key::Esc; break;
    default: break;
  }
  ActionChoice = NoAction;
}

}  // namespace

void SelectionDialogue() {
  {
    WindowGuard window(1, 2, 80, 24, Colours.FrameFg, Colours.FrameBg, 0);
    CharacteristicsPage = 1;
    CharacteristicsScreen(true, true);
  }
  if (Last_Key != key::F10) return;
  MatchSpecies(true, FirstCriteria);
  std::string remembered;
  ActionChoice = NoAction;
  do {
    Help_Context = kListHelp;
    show_selected(remembered);
    remembered = SelectionKey(Species);
    act(remembered);
  } while (Last_Key != key::Esc);
}
