/*
 * Lets the user edit a list of countries through a window of five lines. EditCountryList calls
 * BuildCountryList, lets RunListEditor drive a CountryEditor, and ends with StoreCountryList. In
 * between, the editor's methods change the shared list CountryNames in place and repaint it
 * through ShowCountryList. Adding a country browses the table Landen and takes the choice from its
 * buffer, Country, which the line formatters also read.
 */
#include "maint/country_list.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/list_support.h"
#include "db/name_links.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int kLines = 5;
constexpr int kFirstRow = 7;

// A line as wide as the list; a shorter name leaves full stops after it.
std::string entry_line(int entry) {
  if (entry < 1 || entry > static_cast<int>(CountryNames.size())) return RepeatChar('.', CountryLineWidth);
  return LeftAlign(CountryNames[static_cast<size_t>(entry - 1)].Name, CountryLineWidth, '.');
}

bool listed(int16_t number) {
  for (const CountryEntry& e : CountryNames)
    if (e.Number == number) return true;
  return false;
}

struct CountryEditor {
  int Column;
  int Top = 1;
  int Line = 1;

  int Count() const { return static_cast<int>(CountryNames.size()); }
  int Highlighted() const { return Top + Line - 1; }
  void Show() { ShowCountryList(Count(), Top, Column); }
  void PutLine(bool highlighted) {
    PutListLine(Column + 2, Line + kFirstRow - 1, highlighted, entry_line(Highlighted()));
  }

  void Add();
  void Remove();
  void Up();
  void Down();
};

void paint_country_frame(int s) {
  Put_Text(42 - s, 2, Colours.HighFg, Colours.HighBg, "SELECTEER EEN LAND");
  Put_Text(42 - s, 3, Colours.TextFg, Colours.TextBg, "Naam van het land");
  PaintListKeys(39 - s, 44 - s, 55 - s, 57 - s, "=Selecteer");
}

void CountryEditor::Add() {
  if (LiveRecords(Landen) == 0) {
    Beep();
    return;
  }
  // For column 0 the browse list covers columns 38 to 64; otherwise it lies 25 further left, at 13
  // to 39, and s moves the frame's texts along.
  const int s = Column == 0 ? 0 : 25;
  const int left = Column == 0 ? 38 : 13;
  StandOnRecord(Landen, 1);
  BrowseList(left, 2, left + 26, 24, Landen, FormatCountryLine, [s] { paint_country_frame(s); },
             entry_mode::Search, 1);
  if (Last_Key == key::Enter && !listed(Country.Number)) {
    if (Count() >= MaxCountryEntries) {
      RefusalMessage("Niet meer dan 31 landen, druk op een toets");
    } else {
      CountryNames.push_back({Country.Number, Country.Name.Str()});
      Top = Count();
      Show();
      Line = Count() - Top + 1;
    }
  }
  // The Enter that chose a country is also one of the keys in ends_editor, so it is not left
  // standing.
  Last_Key = 0;
}

void CountryEditor::Remove() {
  const int entry = Highlighted();
  // The highlight can stand on a line of full stops below the last entry, where there is nothing
  // to remove.
  if (entry > Count()) return;
  if (!AskYesNo(11, TrimRight(CountryNames[static_cast<size_t>(entry - 1)].Name) + " verwijderen")) return;
  CountryNames.erase(CountryNames.begin() + (entry - 1));
  Top = 1;
  Show();
}

void CountryEditor::Up() {
  if (--Line >= 1) return;
  // At the start of the list Top becomes 0 and Show sets it back to 1; Down relies on Show in the
  // same way at the other end.
  --Top;
  Show();
  Line = 1;
}

void CountryEditor::Down() {
  if (++Line <= kLines) return;
  ++Top;
  Show();
  Line = kLines;
}

bool ends_editor(uint8_t k) {
  return k == key::Backspace || k == key::Tab || k == key::Enter || k == key::Esc || k == key::F10 ||
         k == key::Left || k == key::Right;
}
}  // namespace

void ShowCountryList(int count, int& top, int column) {
  if (count - top < kLines - 1) top = count - (kLines - 1);
  // Must follow the line above, which gives -1 for a count of 3.
  if (top < 1) top = 1;
  for (int i = 0; i < kLines; ++i) PutListLine(column + 2, kFirstRow + i, false, entry_line(top + i));
}

void EditCountryList(int column) {
  const bool page1 = column == 0;
  WindowGuard window(page1 ? 2 : 26, 12, page1 ? 55 : 79, 14, Colours.FrameFg, Colours.FrameBg, 1);
  Put_Text(page1 ? 4 : 28, 13, Colours.PromptFg, Colours.PromptBg, "F4=Toevoegen  F6=Verwijderen  <-,->,F10=Korrekt");
  BuildCountryList();
  CountryEditor ed{column};
  ed.Show();
  {
    ExitKeysSet exits({key::Enter, key::F10});
    RunListEditor(ed, ends_editor, [] {});
  }
  StoreCountryList();
}

void FormatCountryLine() { LineBuffer = PadRight(Country.Name.Str(), CountryLineWidth); }

// Mark and blanks are both two characters wide, so the names stay aligned.
void FormatMarkedCountryLine() {
  LineBuffer = (Country.Selected ? std::string("\x10 ") : std::string("  ")) + PadRight(Country.Name.Str(), CountryLineWidth);
}
