#include "maint/species_commands.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/list_support.h"
#include "db/name_links.h"
#include "maint/species_form.h"
#include "maint/species_masks.h"
#include "maint/species_pages.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int kNameIndex = 1;
constexpr int kNumberIndex = 2;

int other_index(int index) { return index == kNumberIndex ? kNameIndex : kNumberIndex; }
int entry_mode_of(int index) { return index == kNumberIndex ? entry_mode::Number : entry_mode::Search; }

void paint_list_frame(const char* title, int title_column, const char* action) {
  Put_Text(title_column, 5, Colours.HighFg, Colours.HighBg, title);
  Put_Text(28, 6, Colours.TextFg, Colours.TextBg, "Nummer Handelsnaam");
  PaintListKeys(27, 32, 45, 47, action);
}

void species_list(const std::function<void()>& paint_frame, int index) {
  BrowseList(26, 5, 55, 24, houtnaam, FormatSpeciesLine, paint_frame, entry_mode_of(index),
             static_cast<uint8_t>(index));
}

// The species in the buffer, edited; its record is written only when the
// user confirmed. Abandoned, the stored record is read back and the links
// added meanwhile stay with it.
void modify_highlighted() {
  const int32_t stored = Species.Number;
  ShowSpeciesMasks();
  SpeciesForm(stored);
  if (Last_Key == key::Esc) {
    AbandonSpeciesLinks(stored);
    TableGet(houtnaam);
  } else {
    TableUpdate(houtnaam);
  }
}
}  // namespace

void NewSpecies() {
  PrepareNewSpecies();
  ShowSpeciesMasks();
  SpeciesForm(0);
  if (Last_Key == key::Esc) AbandonSpeciesLinks(0);
  else TableAdd(houtnaam);
}

void ModifySpecies() {
  int index = kNumberIndex;
  TableFirst(houtnaam, index);
  if (!Found) return;
  do {
    StandOnRecord(houtnaam, index);
    {
      ExitKeysSet exits({key::Tab, key::Enter, key::F10});
      species_list(PaintModifyFrame, index);
    }
    if (Last_Key == key::Tab) index = other_index(index);
    if (Last_Key == key::Enter) {
      modify_highlighted();
      Last_Key = 0;
    }
  } while (Last_Key != key::Esc);
}

void DeleteSpecies() {
  int index = kNumberIndex;
  TableFirst(houtnaam, index);
  if (!Found) return;
  do {
    TableFirst(houtnaam, index);
    if (!Found) return;  // the last species was deleted
    {
      HotKeyAdded confirm(key::Enter, ConfirmDeleteSpecies);
      ExitKeysSet exits({key::Tab, key::F10});
      species_list(PaintDeleteFrame, index);
    }
    if (Last_Key == key::Tab) index = other_index(index);
  } while (Last_Key != key::Esc);
}

void PaintModifyFrame() { paint_list_frame("WIJZIGEN HOUTSOORT", 32, "=Selecteer"); }
void PaintDeleteFrame() { paint_list_frame("VERWIJDEREN HOUTSOORT", 30, "=Verwijder"); }

// Enter is this very hot key: it is off during the question, so that an
// Enter typed there does not ask again.
void ConfirmDeleteSpecies() {
  Enable_Hot_Key(key::Enter, false);
  const bool yes = AskYesNo(22, "Houtsoort  " + TrimRight(Species.TradeName.Str()) + "  verwijderen");
  Enable_Hot_Key(key::Enter, true);
  if (!yes) return;
  DeleteSpeciesLinks(Species.Number);
  TableDelete(houtnaam);
  Push_Key(key::F10);
}
