/*
 * Shows and edits the links between a species and its other or botanical names, five lines at a
 * time. The link being worked on is the current record of houtland, and the linked name, its
 * family and the countries are looked up from there into their own table buffers. Nearly every
 * lookup reports through the shared Found flag, so its value must be used or copied before the
 * next lookup. The editor reacts to keys through RunListEditor, and after adding or removing a
 * link it starts again at the first one.
 */
#include "maint/name_editor.h"

#include <algorithm>

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/country_list.h"
#include "maint/list_support.h"
#include "db/name_links.h"
#include "ui/browse.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
constexpr int kLines = 5;
constexpr int kOtherWidth = 31;
constexpr int kBotanicalWidth = 50;
// The family column of the botanical lines, under "Familie" of the heading.
constexpr int kFamilyOffset = 35;
// Offset 35 plus 20 makes 55, more than the 50 columns of a botanical line, so only families of up
// to 15 characters can start at the offset.
constexpr int kFamilyWidth = 20;

int line_column(int kind) { return kind == LinkOtherName ? 40 : 2; }
int line_row(int kind, int line) { return line + (kind == LinkOtherName ? 6 : 14); }
int line_width(int kind) { return kind == LinkOtherName ? kOtherWidth : kBotanicalWidth; }
std::string empty_line(int kind) { return RepeatChar('.', line_width(kind)); }

void paint_other_name_frame() {
  Put_Text(10, 2, Colours.HighFg, Colours.HighBg, "SELECTEER ANDERE NAMEM");
  Put_Text(6, 3, Colours.TextFg, Colours.TextBg, "Namenregister");
  PaintListKeys(6, 11, 22, 24, "=Selecteer ");
}

void paint_botanical_frame() {
  Put_Text(46, 2, Colours.HighFg, Colours.HighBg, "SELECTEER BOTANISCHE NAAM");
  Put_Text(45, 3, Colours.TextFg, Colours.TextBg, "Botanische naam");
  PaintListKeys(44, 49, 60, 62, "=Selecteer ");
}

void paint_link_countries_frame() {
  Put_Text(15, 2, Colours.HighFg, Colours.HighBg, "SELECTEER LANDEN");
  Put_Text(13, 3, Colours.TextFg, Colours.TextBg, "Naam van het land");
  PaintListKeys(12, 17, 29, 31, "=Selecteer ");
}

// F7 on a botanical name: the family list opens on its present family, or on
// the first; Esc removes the family, Enter and F10 choose one.
void ChooseFamily() {
  // Brings the highlighted link's name into the Botanical buffer, which is the record changed and
  // written below.
  FindLinkedName(LinkBotanical);
  if (!Found || LiveRecords(Familie) == 0) {
    Beep();
    return;
  }
  TableSearch(Familie, 1, NumStr(Botanical.FamilyNumber, 4));
  // A name without a valid family has nothing to open on, so the list starts at the top.
  if (!Found) TableFirst(Familie, 1);
  {
    ExitKeysSet exits({key::Enter, key::F10});
    BrowseList(56, 2, 77, 24, Familie, FormatFamilyLine, PaintFamilyFrame, entry_mode::None, 1);
  }
  // Number 0 stands for no family. The number is kept in the name's own record, not in the link,
  // so the choice holds for every species linked to this name.
  Botanical.FamilyNumber = Last_Key == key::Esc ? int16_t{0} : Family.Number;
  TableUpdate(Botanie);
}

// F7 on an other name: Enter marks and unmarks countries; the list ends with
// F10 or Esc, and the link keeps the marked countries either way.
void choose_link_countries() {
  if (LiveRecords(Landen) == 0) {
    Beep();
    return;
  }
  MarkLinkCountries();
  {
    // As a hot key Enter marks a country inside the list; it is therefore left out of the exit
    // keys below.
    HotKeyAdded mark(key::Enter, ToggleCountryMark);
    ExitKeysSet exits({key::F10});
    BrowseList(10, 2, 38, 24, Landen, FormatMarkedCountryLine, paint_link_countries_frame, entry_mode::Search, 1);
  }
  // The marks are kept in the Landen records while the list runs and are gathered into the link
  // only here, after it has closed.
  NameLink.Countries = CollectMarkedCountries();
  TableUpdate(houtland);
}

// The cursor of one list. Line is the screen line, 1 to 5, on which the current houtland record
// stands, so the two must move together.
struct NameEditor {
  int Kind;
  bool HasLinks = false;
  int Line = 1;

  DbTable& Names() const { return Kind == LinkOtherName ? Synoniem : Botanie; }

  void First() {
    FirstNameLink(Kind);
    // Copied before ShowNameLinks, whose lookups set Found again.
    HasLinks = Found;
    Line = 1;
    ShowNameLinks(1, Kind);
  }

  // The empty line of a species without links of the kind: highlighted for
  // other names only.
  void PutLine(bool highlighted) {
    // HasLinks decides here, not Found, which by now may tell of some other lookup.
    if (HasLinks) ShowNameLink(Kind, highlighted, Line);
    else PutListLine(line_column(Kind), line_row(Kind, Line), highlighted && Kind == LinkOtherName, empty_line(Kind));
  }

  void Add();
  void Remove();
  void Up();
  void Down();
};

// The list opens on the highlighted link's name, or on the first name.
void NameEditor::Add() {
  DbTable& names = Names();
  if (LiveRecords(names) == 0) {
    Beep();
    return;
  }
  if (HasLinks) FindLinkedName(Kind);
  // When the link's name is missing from its table, the list falls back on the first name.
  if (HasLinks && Found) StandOnRecord(names, 1);
  else TableFirst(names, 1);
  if (Kind == LinkOtherName)
    BrowseList(5, 2, 37, 24, names, FormatOtherNameLine, paint_other_name_frame, entry_mode::Search, 1);
  else
    BrowseList(43, 2, 74, 24, names, FormatBotanicalLine, paint_botanical_frame, entry_mode::Search, 1);
  if (Last_Key == key::Enter) {
    AddNameLink(Kind);
    First();
  }
  // The key that closed the list must not reach ends_editor, which would take Enter, Esc or F10 as
  // the end of the editor too.
  Last_Key = 0;
}

void NameEditor::Remove() {
  if (!HasLinks) return;
  FindLinkedName(Kind);
  // A link whose name is gone is shown by its number, so that it can still be removed.
  const std::string name = Found ? TrimRight(Kind == LinkOtherName ? OtherName.Name.Str() : Botanical.Name.Str())
                                 : "Naam " + LongStr(NameLink.NameNumber);
  if (AskYesNo(Kind == LinkOtherName ? 14 : 19, name + " verwijderen")) TableDelete(houtland);
  First();
}

void NameEditor::Up() {
  PrevNameLink(Kind);
  if (!Found || --Line >= 1) return;
  Line = 1;
  ShowNameLinks(1, Kind);
}

void NameEditor::Down() {
  NextNameLink(Kind);
  if (!Found || ++Line <= kLines) return;
  Line = kLines;
  ShowNameLinks(kLines, Kind);
}

bool ends_editor(uint8_t k) {
  return k == key::Tab || k == key::Enter || k == key::Esc || k == key::F10 || k == key::Left || k == key::Right;
}

}  // namespace

void ShowNameLink(int kind, bool highlighted, int line) {
  FindLinkedName(kind);
  if (!Found) return;
  std::string text;
  if (kind == LinkOtherName) {
    text = OtherName.Name.Str();
  } else {
    // This replaces the Found of the name lookup; from here on it tells whether there is a family,
    // and full stops fill the place of a missing one.
    FindFamilyOfBotanical();
    const std::string name = Botanical.Name.Str();
    const std::string family = Found ? Family.Name.Str() : RepeatChar('.', kFamilyWidth);
    // A family longer than the room under the heading moves left instead of
    // losing its end; a name and a family of full length just fill the line.
    const int at = std::max(static_cast<int>(name.size()),
                            std::min(kFamilyOffset, kBotanicalWidth - static_cast<int>(family.size())));
    // A family of 12 starts at offset 35. One of 18 starts at 32 if the name is no longer than
    // that, and a name of 30 with a family of 20 gives 30 + 20 = 50.
    text = (LeftAlign(name, at, '.') + family).substr(0, kBotanicalWidth);
  }
  PutListLine(line_column(kind), line_row(kind, line), highlighted, text);
}

// A link whose name is missing does not end the display of the links after it.
void ShowNameLinks(int line, int kind) {
  // All five lines are emptied before Found is tested, so lines of an earlier species or a removed
  // link do not remain.
  for (int i = 1; i <= kLines; ++i) PutListLine(line_column(kind), line_row(kind, i), false, empty_line(kind));
  if (!Found) return;
  // The loop moves the current link, so its key is kept for the search at the end that brings it
  // back.
  const std::string current = SpeciesLinkKey(Species.Number, kind, NameLink.NameNumber);
  const bool down = line == 1;
  // Found is tested after NextNameLink or PrevNameLink has set it again, so it tells whether
  // another link follows, not whether the last name was found.
  for (int n = line; Found && n >= 1 && n <= kLines; n += down ? 1 : -1) {
    ShowNameLink(kind, false, n);
    if (down) NextNameLink(kind);
    else PrevNameLink(kind);
  }
  TableSearch(houtland, 1, current);
}

void EditNameLinks(int kind) {
  const bool botanical = kind == LinkBotanical;
  WindowGuard window(botanical ? 2 : 19, botanical ? 20 : 12, botanical ? 62 : 79, botanical ? 22 : 14,
                     Colours.FrameFg, Colours.FrameBg, 1);
  if (botanical)
    Put_Text(4, 21, Colours.PromptFg, Colours.PromptBg, "F4=Toevoegen naam  F6=Verwijderen  F7=Familie selecteren");
  else
    Put_Text(20, 13, Colours.PromptFg, Colours.PromptBg, "F4=Toevoegen - F6=Verwijderen namen  F7=Landen selecteren");
  TableFirst(Synoniem, 1);
  TableFirst(Botanie, 1);
  NameEditor ed{kind};
  ed.First();
  // The name lists opened by Add set no exit keys of their own and end with these; the lists under
  // F7 set theirs for as long as they run.
  ExitKeysSet exits({key::Enter, key::F10});
  RunListEditor(ed, ends_editor, [&] {
    if (Last_Key != key::F7) return;
    if (ed.HasLinks) botanical ? ChooseFamily() : choose_link_countries();
    // Clears the key that closed the list under F7, so that the editor goes on.
    Last_Key = 0;
  });
  // Leaves the page showing the links from the first one, also when the list was scrolled.
  ed.First();
}

void ShowSpeciesNames() {
  BuildCountryList();
  int top = 1;
  ShowCountryList(static_cast<int>(CountryNames.size()), top, 0);
  // ShowNameLinks relies on the current link and on Found, so each call needs its own
  // FirstNameLink just before it.
  FirstNameLink(LinkOtherName);
  ShowNameLinks(1, LinkOtherName);
  FirstNameLink(LinkBotanical);
  ShowNameLinks(1, LinkBotanical);
}

void PaintSpeciesNamesHeadings(const std::string& other_names) {
  auto text = [](int x, int y, const std::string& t) { Put_Text(x, y, Colours.TextFg, Colours.TextBg, t); };
  text(2, 5, "Groeigebieden :");
  text(2, 6, RepeatChar('-', 25));
  text(40, 5, other_names);
  text(40, 6, RepeatChar('-', 31));
  text(2, 13, "Botanische namen                   Familie");
  text(2, 14, RepeatChar('-', 50));
}

// These formatters take no arguments: they read the record in the table's buffer and leave the
// line in LineBuffer.
void FormatOtherNameLine() { LineBuffer = PadRight(OtherName.Name.Str(), kOtherWidth); }
void FormatBotanicalLine() { LineBuffer = PadRight(Botanical.Name.Str(), 30); }
void FormatFamilyLine() { LineBuffer = PadRight(Family.Name.Str(), kFamilyWidth); }

void PaintFamilyFrame() {
  Put_Text(57, 2, Colours.HighFg, Colours.HighBg, "SELECTEER EEN FAMILIE");
  Put_Text(57, 3, Colours.TextFg, Colours.TextBg, "Familienaam");
  PaintKeyLegend({{57, "Enter", "=Selec. "}, {70, "F10", "=OK"}});
}

void ToggleCountryMark() {
  Country.Selected = Country.Selected ? 0 : 1;
  // The mark is written at once, because the buffer is reused when the list moves to another
  // country.
  TableUpdate(Landen);
  // Moves on to the next country, so that several in a row can be marked with Enter alone.
  Push_Key(key::Down);
}
