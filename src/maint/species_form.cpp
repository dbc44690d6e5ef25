#include "maint/species_form.h"

#include <cstring>

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/list_support.h"
#include "maint/name_editor.h"
#include "db/name_links.h"
#include "maint/page_hooks.h"
#include "maint/species_masks.h"
#include "maint/species_pages.h"
#include "platform/halt.h"
#include "ui/fields.h"
#include "ui/fields_entry.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
// The selection screens leave help number 14 free; the species form takes it,
// and the screen it was called from gets its own number back afterwards.
constexpr uint16_t kSpeciesFormHelp = 14;
struct HelpContextSet {
  explicit HelpContextSet(uint16_t context) : caller_(Help_Context) { Help_Context = context; }
  ~HelpContextSet() { Help_Context = caller_; }
  HelpContextSet(const HelpContextSet&) = delete;
  HelpContextSet& operator=(const HelpContextSet&) = delete;

 private:
  uint16_t caller_;
};

constexpr int kPages = 4;
constexpr int32_t kMaxNumber = 99999;

// The number the species has in the table while the form runs (0: new).
int32_t form_stored_number = 0;

bool number_in_use(int32_t n) {
  TableExists(houtnaam, 2, NumStr(n, 5));
  return Found;
}

bool number_allowed(int32_t n) {
  return n >= 1 && n <= kMaxNumber && (n == form_stored_number || !number_in_use(n));
}

// The refusal of a text of field 1, empty when the number may be stored.
std::string number_refusal(const std::string& text) {
  if (!text.empty() && !Is_Valid_Number(text)) return "Ongeldig nummer, druk op een toets...";
  const int32_t n = TextToLong(text);
  if (n < 1 || n > kMaxNumber) return "Waarde moet tussen 1 en " + LongStr(kMaxNumber) + " liggen, druk op een toets";
  if (!number_allowed(n)) return "Nummer " + LongStr(n) + " heeft al een andere houtsoort, druk op een toets";
  return {};
}

// The write of field 1: a refused number is not taken (the page hooks tell
// the user); a new one takes the species' links along.
void take_number(int32_t n) {
  if (n == Species.Number || !number_allowed(n)) return;
  MoveSpeciesLinks(Species.Number, n);
  Species.Number = n;
}

// Shows the refusal; Esc on it puts the number in the buffer back.
void refuse_number(const std::string& refusal) {
  if (RefusalMessage(refusal) == key::Esc) Set_Field_Text(1, Species.Number == 0 ? "" : LongStr(Species.Number));
}

bool leaves_field(uint8_t k) {
  switch (k) {
    case key::Enter: case key::CtrlRight: case key::MouseRight: case key::MouseLeftButton:
    case key::ShiftTab: case key::CtrlLeft: case key::MouseLeft: case key::Up: case key::MouseUp:
    case key::Down: case key::MouseDown: case key::Tab: case key::MouseRightButton: case key::Esc:
    case key::F10: return true;
    default: return false;
  }
}

bool ends_page(uint8_t k) { return k == key::Tab || k == key::MouseRightButton || k == key::Esc || k == key::F10; }

// After-key on page 1: every key that leaves field 1 or ends the page checks
// the number first; a refused one swallows the key. Tab and Esc end the page
// without storing the field, so the number (and the trade name, for the
// headers of the other pages) is taken here.
void number_leave_hook() {
  if (Current_Field() == 2 && ends_page(Last_Key)) Species.TradeName.Set(Field_Text(2));
  if (Current_Field() != 1 || !leaves_field(Last_Key)) return;
  const std::string text = Field_Text(1);
  const std::string refusal = number_refusal(text);
  if (!refusal.empty()) {
    refuse_number(refusal);
    Last_Key = 0;
    return;
  }
  take_number(TextToLong(text));
}

// Before-key on page 1: typing the last digit in insert mode moves on
// without a leaving key; a number refused then brings the user back.
void number_back_hook() {
  const int f = Current_Field();
  if (f == 1 || TextToLong(Field_Text(1)) == Species.Number) return;
  refuse_number(number_refusal(Field_Text(1)));
  Draw_Field(f);
  Set_Current_Field(1);
  Draw_Active_Field(1);
}

void clear_page() { Clear_Block(1, 2, 79, 24, Colours.TextFg, Colours.BackColour); }
void prompt(int x, int y, const std::string& text) { Put_Text(x, y, Colours.PromptFg, Colours.PromptBg, text); }

void show_page(int page) {
  switch (page) {
    case 1:
      PaintNumberPage();
      PaintFormLegend();
      ShowSpeciesNames();
      break;
    case 2:
      PaintPropertyLabels();
      PaintSpeciesHeader();
      prompt(13, 21, "Gebruik de spatiebalk om in de windows te selecteren");
      PaintFormLegend();
      break;
    default:
      if (page == 3) PaintApplicationLabels1();
      else PaintApplicationLabels2();
      PaintSpeciesHeader();
      prompt(13, 24, "Gebruik Enter om de eigenschap te selecteren");
      PaintFormLegend();
  }
  Draw_Fields();
  switch (page) {
    case 1:
      Before_Key_Hook = [] {
        number_back_hook();
        NamesPageHook();
      };
      After_Key_Hook = number_leave_hook;
      break;
    case 2: Before_Key_Hook = PropertyPageHook; break;
    default:
      Before_Key_Hook = [page] { ApplicationPageHook(page - 2); };
      After_Key_Hook = ApplicationKeyHook;
  }
  Edit_Fields(1);
}

void define_pages() {
  Create_Tables(kPages);
  for (int k : {2, 3, 4, 1}) {
    Activate_Table(k);
    Set_Tab_Exit(true);
    Set_Esc_Exit(true);
    switch (k) {
      case 1: DefineNumberPage(); break;
      case 2: DefinePropertyPage(); break;
      case 3: DefineApplicationPage1(); break;
      default: DefineApplicationPage2();
    }
  }
}

bool confirmed(uint8_t k) {
  if (k == key::Esc) return AskYesNo(24, "Invoer afbreken ?");
  if (k == key::F10) return AskYesNo(24, "Invoer korrekt ?");
  return false;
}

// EditMode, and a stop of the program that abandons the entry, for the
// lifetime of the form. The country marks of an unfinished link-country list
// are cleared too.
class FormRun {
 public:
  explicit FormRun(int32_t stored_number) : previous_(Stop_Procedure) {
    EditMode = true;
    form_stored_number = stored_number;
    Stop_Procedure = [stored_number, previous = previous_] {
      CollectMarkedCountries();
      AbandonSpeciesLinks(stored_number);
      if (previous) previous();
    };
  }
  ~FormRun() {
    EditMode = false;
    if (!Halting()) Stop_Procedure = previous_;
  }
  FormRun(const FormRun&) = delete;
  FormRun& operator=(const FormRun&) = delete;

 private:
  std::function<void()> previous_;
};
}  // namespace

void PrepareNewSpecies() {
  std::memset(&Species, 0, sizeof Species);
  int32_t n = 0;
  do ++n;
  while (number_in_use(n));
  Species.Number = n;
}

void AbandonSpeciesLinks(int32_t stored_number) {
  if (stored_number == 0) DeleteSpeciesLinks(Species.Number);
  else MoveSpeciesLinks(Species.Number, stored_number);
}

void SpeciesForm(int32_t stored_number) {
  FormRun run(stored_number);
  HelpContextSet help(kSpeciesFormHelp);
  {
    WindowGuard window(1, 2, 80, 24, Colours.FrameFg, Colours.FrameBg, 0);
    clear_page();
    define_pages();
    Activate_Table(1);
    int page = 1;
    for (;;) {
      show_page(page);
      if (Last_Key == key::Tab || Last_Key == key::MouseRightButton) {
        page = page % kPages + 1;
        clear_page();
        Activate_Table(page);
      }
      if (confirmed(Last_Key)) break;
    }
    const uint8_t ending = Last_Key;
    for (int k = 1; k <= kPages; ++k) {
      Activate_Table(k);
      Dispose_fields();
    }
    Dispose_Tables();
    Last_Key = ending;
  }
  StoreApplicationBoxes();
}

void DefineNumberPage() {
  Create_Fields(4);
  Add_Field_ID(1, 3, 2, 3, 2, 18, 3);
  Add_LongInt_Field_Access(1, [] { return Species.Number; }, take_number, "#####", 1, kMaxNumber);
  Add_Field_ID(2, 1, 3, 1, 3, 45, 3);
  Add_Text_Field(2, Species.TradeName, std::string(30, '*'));
  Add_Field_ID(3, 2, 4, 2, 4, 1, 25);
  Add_Text_Field(3, PropertyTexts[0], " ", MaxValueText);
  Add_Field_ID(4, 3, 3, 3, 3, 1, 25);
  Add_Text_Field(4, PropertyTexts[0], " ", MaxValueText);
}

void PaintNumberPage() {
  auto text = [](int x, int y, const std::string& s) { Put_Text(x, y, Colours.TextFg, Colours.TextBg, s); };
  text(3, 3, "Uniek nummer :          Handelsnaam :");
  PaintSpeciesNamesHeadings("Namenregister :");
}
