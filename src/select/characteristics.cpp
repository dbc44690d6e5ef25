/*
 * Runs a four-page screen on the Species buffer, either to view a species or to edit a criteria
 * set. CharacteristicsScreen puts the set's pattern into the buffer, lets the pages draw and edit
 * it there, and copies it back after the field tables are disposed of. Page 1 works with country
 * and family lists, while pages 2 to 4 use the field tables 1 to 3. Last_Key steers both the page
 * loop and the editing inside a page, so each level has to leave it in a state that the level
 * above can read.
 */
#include "select/characteristics.h"

#include "db/tables.h"
#include "maint/country_list.h"
#include "maint/name_editor.h"
#include "db/name_links.h"
#include "maint/page_hooks.h"
#include "maint/species_masks.h"
#include "maint/species_pages.h"
#include "select/family_criteria.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

int CharacteristicsPage = 1;

namespace {
constexpr int kPages = 4;
constexpr const char* kTitles[kPages] = {" LANDEN/FAMILIE ", " EIGENSCHAPPEN  ", " TOEPASSINGEN 1 ",
                                         " TOEPASSINGEN 2 "};

// Pages 1 to 4 give columns 2, 21, 40 and 59; the titles are 16 wide, which leaves 3 columns
// between them.
int title_column(int page) { return 19 * page - 17; }
void title(int page, bool highlighted) {
  if (highlighted)
    Put_Text(title_column(page), 23, Colours.HighFg, Colours.HighBg, kTitles[page - 1]);
  else
    Put_Text(title_column(page), 23, Colours.TextFg, Colours.TextBg, kTitles[page - 1]);
}

void Text(int x, int y, const std::string& s) { Put_Text(x, y, Colours.TextFg, Colours.TextBg, s); }
void prompt(int x, int y, const std::string& s) { Put_Text(x, y, Colours.PromptFg, Colours.PromptBg, s); }

// What the page procedures share during one call of the screen. Set is a reference, so edited name
// countries go straight into the criteria set, while the other edits stay in Species until the
// screen ends.
struct Screen {
  bool CriteriaMode;
  CriteriaSet& Set;

  void DrawPage(int page);
  void DrawCountriesPage();
  void DrawNamesPage();
  void EditPage(int page);
  void EditCountriesPage();
  void EditNameCountries();
};

// The name countries take the place of the growth areas in the buffer while
// the country list shows or edits them; everything else in the buffer waits
// in the pattern.
template <class Proc>
void with_name_countries(CriteriaSet& set, Proc proc) {
  // Pattern serves as the store for the whole buffer here, so even drawing page 1 brings it up to
  // date with the edits made so far.
  set.Pattern = Species;
  Species.GrowthAreas = set.NameCountries;
  proc();
  // The result has to be taken out before the next line puts the old buffer, with the growth
  // areas, back.
  set.NameCountries = Species.GrowthAreas;
  Species = set.Pattern;
}

// Builds the list afresh on each call, as the set in the buffer differs between the growth areas
// (column 0) and the name countries (column 40), and shows it from its first line.
void show_countries(int column) {
  BuildCountryList();
  int top = 1;
  ShowCountryList(static_cast<int>(CountryNames.size()), top, column);
}

void Screen::DrawCountriesPage() {
  prompt(10, 3, "Aan welke criteria moet(en) de houtsoort(en) voldoen");
  Text(2, 5, "Groeigebieden :");
  Text(2, 6, RepeatChar('-', 25));
  Text(40, 5, "Landen waar andere namen gebruikt worden");
  Text(40, 6, RepeatChar('-', 40));
  Text(10, 13, "Familie");
  Text(10, 14, RepeatChar('-', 25));
  ShowMarkedFamilies();
  show_countries(0);
  with_name_countries(Set, [] { show_countries(40); });
}

void Screen::DrawNamesPage() {
  PaintSpeciesNamesHeadings("Namenregister:");
  ShowSpeciesNames();
}

std::string view_header(const std::string& what) {
  return what + " van nummer : " + NumStr(Species.Number, 5) + "   Handelsnaam : " + Species.TradeName.Str();
}

void Screen::DrawPage(int page) {
  if (page == 1) {
    if (CriteriaMode) {
      DrawCountriesPage();
    } else {
      prompt(1, 3, view_header("Groeigebieden"));
      DrawNamesPage();
    }
    // Page 1 has no field table, so it must not reach Activate_Table below, where it would ask for
    // table 0.
    return;
  }
  if (CriteriaMode)
    prompt(10, 3, page == 2 ? "Aan welke eigenschappen moet(en) de houtsoort(en) voldoen"
                            : "Voor welke toepassingen moet het hout te gebruiken zijn");
  else
    prompt(1, 3, view_header(page == 2 ? "Eigenschappen" : "Toepassingen"));
  if (page == 2) PaintPropertyLabels();
  else if (page == 3) PaintApplicationLabels1();
  else PaintApplicationLabels2();
  Activate_Table(page - 1);
  Draw_Fields();
}

void Screen::EditNameCountries() {
  Help_Context = 4;
  prompt(3, 24, "F10=korrekt   ");
  with_name_countries(Set, [] { EditCountryList(40); });
}

// Growth areas, name countries and families in turn: Left and Right move
// between them (round), Esc and F10 end the editing, any other key stays.
void Screen::EditCountriesPage() {
  prompt(3, 24, "F10=korrekt   ");
  int area = 1;
  for (;;) {
    // The growth areas have the page's help, the name countries and the
    // families that of the names (whichever way the families were reached).
    if (area == 1) Help_Context = 3;
    if (area == 3) Help_Context = 4;
    switch (area) {
      case 1: EditCountryList(0); break;
      case 2: EditNameCountries(); break;
      default:
        EditFamilyMarks();
        ShowMarkedFamilies();
    }
    if (Last_Key == key::Esc || Last_Key == key::F10) break;
    // Over an empty family table EditFamilyMarks leaves Last_Key as it was, so the arrow that led
    // there moves on at once: Right from area 2 passes through 3 to 1, Left from area 1 passes
    // through 3 to 2.
    if (Last_Key == key::Left) area = area == 1 ? 3 : area - 1;
    if (Last_Key == key::Right) area = area == 3 ? 1 : area + 1;
  }
}

void Screen::EditPage(int page) {
  switch (page) {
    case 1: EditCountriesPage(); break;
    case 2:
      Help_Context = 5;
      prompt(3, 24, "F10=korrekt  -  Gebruik de spatiebalk om te selecteren in de windows");
      Before_Key_Hook = PropertyPageHook;
      Edit_Fields(1);
      break;
    default:
      Help_Context = page == 3 ? 6 : 7;
      prompt(3, 24, "F10=korrekt  -  Met Enter kunnen de gebruiksdoeleinden worden geselecteerd");
      // Pages 3 and 4 become application pages 1 and 2 for the hook. The page number is captured
      // by value, so the hook does not depend on this call's variable.
      Before_Key_Hook = [page] { ApplicationPageHook(page - 2); };
      After_Key_Hook = ApplicationKeyHook;
      Edit_Fields(1);
  }
  // Forgets the Esc or F10 that ended the editing; otherwise the loop in CharacteristicsScreen
  // would end the whole screen with it.
  Last_Key = 0;
}

void define_pages() {
  Create_Tables(3);
  for (int k = 1; k <= 3; ++k) {
    Activate_Table(k);
    Set_Esc_Exit(true);
    if (k == 1) DefinePropertyPage();
    else if (k == 2) DefineApplicationPage1();
    else DefineApplicationPage2();
  }
}

// Each table has to be active while its fields are disposed of, and the tables themselves go last.
void dispose_pages() {
  for (int k = 1; k <= 3; ++k) {
    Activate_Table(k);
    Dispose_fields();
  }
  Dispose_Tables();
}

// The title stays highlighted only after Enter, while the page is being edited; after another key
// it returns to the normal colours before the page can change.
uint8_t read_page_key(int page) {
  title(page, true);
  Last_Key = Read_Key();
  title(page, Last_Key == key::Enter);
  return Last_Key;
}

}  // namespace

void CharacteristicsScreen(bool criteria_mode, bool first_set) {
  CriteriaSet& set = first_set ? FirstCriteria : ExtraCriteria;
  WindowGuard window(1, 2, 80, 24, Colours.FrameFg, Colours.FrameBg, 0);
  for (int p = 1; p <= kPages; ++p) title(p, false);
  if (criteria_mode) Species = set.Pattern;
  ShowSpeciesMasks();
  define_pages();
  Screen screen{criteria_mode, set};
  if (CharacteristicsPage < 1 || CharacteristicsPage > kPages) CharacteristicsPage = 1;
  do {
    int& page = CharacteristicsPage;
    // View mode uses help contexts 10 to 13 for pages 1 to 4.
    Help_Context = criteria_mode ? 2 : static_cast<uint16_t>(page + 9);
    prompt(3, 24, criteria_mode ? "F10=Selecteren   Esc=Afbreken" + Spaces(47) : "Esc=Afbreken" + Spaces(60));
    Clear_Block(1, 2, 80, 22, Colours.TextFg, Colours.BackColour);
    screen.DrawPage(page);
    const uint8_t k = read_page_key(page);
    // Both directions go round: Left from 1 gives 4, and Right from 4 gives 4 % 4 + 1 = 1.
    if (k == key::Left) page = page == 1 ? kPages : page - 1;
    else if (k == key::Right) page = page % kPages + 1;
    else if (k == key::Enter && criteria_mode) screen.EditPage(page);
  } while (Last_Key != key::Esc && Last_Key != key::F10);
  // Kept aside so that the caller gets the key that ended the screen, whatever the storing below
  // does to Last_Key.
  const uint8_t ending = Last_Key;
  // Disposing stores every field, the boxes of the application pages too.
  dispose_pages();
  if (criteria_mode) {
    // Has to come before the copy into Pattern, which takes the buffer as it then stands.
    StoreApplicationBoxes();
    set.Pattern = Species;
  }
  Last_Key = ending;
}
