/*
 * Prints a sheet about the species held in Species: countries, names, properties and a grid of
 * application boxes with stars in those that apply. PrintDataSheet runs the sections in order, and
 * they share CurrentLine and CurrentColumn as the place to go on from. page_count is passed by
 * reference, so that a section can start a new page through page_check and PageHeader. Properties
 * and applications are bit masks, with item n in bit n - 1.
 */
#include "print/data_sheet.h"

#include "db/catalogue.h"
#include "db/tables.h"
#include "db/name_links.h"
#include "platform/backend.h"
#include "print/codes.h"
#include "print/output.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

// A box "[ ]" of the application grid: the tick's column and the item it shows.
struct Tick {
  int Column = 0;  // 0: no box
  int Group = 0, Item = 0;
};

// Text is printed from column 1, so a box whose bracket is at offset 40 has its tick at column 42.
// Lines with fewer than three boxes leave the other ticks at Column 0.
struct BoxLine {
  const char* Text;
  Tick Ticks[3];
};

// Box lines 1..22 and 26..29 (23..25 are placed one by one in block 4).
constexpr BoxLine BoxLines[] = {
    {"[ ] Vloeren op balklaag                 [ ] Deuren", {{2, 1, 1}, {42, 2, 1}}},
    {"[ ] Dekvloeren (parket of stroken)      [ ] Kozijnen, ramen, puien, enz.", {{2, 1, 2}, {42, 2, 2}}},
    {"[ ] Bedrijfsvloeren (kops e/o stroken)  [ ] Gevelbekleding, boeiborden, enz", {{2, 1, 3}, {42, 2, 3}}},
    {"[ ] Constructiehout (stijlen, kaphout)  [ ] Bekistingen", {{2, 1, 4}, {42, 2, 4}}},
    {"[ ] Binnentimmerwerk (kozijnen, deuren) [ ] Heipalen", {{2, 1, 5}, {42, 2, 5}}},
    {"[ ] Trappen                             [ ] Steigerhout", {{2, 1, 6}, {42, 2, 6}}},
    {"[ ] Diversen                            [ ] Dwarsliggers", {{2, 1, 7}, {42, 2, 7}}},
    {"                                        [ ] Diversen", {{42, 2, 8}}},
    {"[ ] Meubelen              [ ] Hekken, poorten, enz [ ] Fineer", {{2, 3, 1}, {28, 4, 1}, {53, 5, 1}}},
    {"[ ] Betimmeringen         [ ] Carports             [ ] Triplex / Multiplex",
     {{2, 3, 2}, {28, 4, 2}, {53, 5, 2}}},
    {"[ ] Lijstwerk             [ ] Banken               [ ] Spaanplaat", {{2, 3, 3}, {28, 4, 3}, {53, 5, 3}}},
    {"[ ] Beeldhouw-, snijwerk  [ ] Vlonders, terrassen  [ ] Board", {{2, 3, 4}, {28, 4, 4}, {53, 5, 4}}},
    {"[ ] Diversen              [ ] Speeltoestellen      [ ] Vezelhout", {{2, 3, 5}, {28, 4, 5}, {53, 5, 5}}},
    {"                          [ ] Diversen             [ ] Diversen", {{28, 4, 6}, {53, 5, 6}}},
    {"[ ] Sluisdeuren           [ ] Dekken               [ ] Huishoudelijke artikel",
     {{2, 6, 1}, {28, 8, 1}, {53, 10, 1}}},
    {"[ ] Palen                 [ ] Spanten                  en speelgoed", {{2, 6, 2}, {28, 8, 2}}},
    {"[ ] Beschoeiingen         [ ] Huid (jachten e.d.)  [ ] Ladderbomen", {{2, 6, 3}, {28, 8, 3}, {53, 10, 2}}},
    {"[ ] Damwand               [ ] Binnenbetimmering    [ ] Sportartikelen",
     {{2, 6, 4}, {28, 8, 4}, {53, 10, 3}}},
    {"[ ] Gordingen             [ ] Masten               [ ] Carrosseriebouw",
     {{2, 6, 5}, {28, 8, 5}, {53, 10, 4}}},
    {"[ ] Bruggen               [ ] Diversen             [ ] Muziekinstrumenten",
     {{2, 6, 6}, {28, 8, 6}, {53, 10, 5}}},
    {"[ ] Brugdekken                                     [ ] Knoppen, grepen", {{2, 6, 7}, {53, 10, 6}}},
    {"[ ] Diversen                                       [ ] Draaiwerk", {{2, 6, 8}, {53, 10, 7}}},
    {"[ ] Kassen                [ ] Kisten", {{2, 7, 1}, {28, 9, 2}}},
    {"[ ] Gereedschapsstelen    [ ] Vaten", {{2, 7, 2}, {28, 9, 3}}},
    {"[ ] Silo's                [ ] Opslagtanks", {{2, 7, 3}, {28, 9, 4}}},
    {"[ ] Diversen              [ ] Diversen", {{2, 7, 4}, {28, 9, 5}}},
};
constexpr int BoxLineCount = sizeof BoxLines / sizeof BoxLines[0];
static_assert(BoxLineCount == 26);

// These complete groups 9 and 10, of which the table holds items 2..5 and 1..7.
const Tick PackingTick{53, 10, 8}, PalletsTick{28, 9, 1}, VariousTick{53, 10, 9};

std::string bold(const std::string& text) { return PrinterCodes(code::BoldOn) + text + PrinterCodes(code::BoldOff); }

std::string section_title(const std::string& title) {
  return PrinterCodes(code::BoldOn) + PrinterCodes(code::CondensedOn) + PrinterCodes(code::LargeOn) + title +
         PrinterCodes(code::LargeOff) + PrinterCodes(code::CondensedOff) + PrinterCodes(code::BoldOff);
}

// Prints nothing at column 0 of the same line. Callers use it after text with control codes,
// before placing more on that line.
void carriage_return() { PrintAt(0, CurrentLine, ""); }

// limit is the last line on which the coming block may still start: the more lines follow without
// a check, the lower it must be.
void page_check(int limit, int& page_count) {
  if (CurrentLine > limit) PageHeader(page_count);
}

// Column is tested first because an unused Tick has Group 0, which would index before the array.
// Tick {42, 2, 3} reads bit 2 of Applications[1], so a value of 4 there ticks it.
bool ticked(const Tick& t) {
  return t.Column > 0 && (Species.Applications[t.Group - 1] >> (t.Item - 1) & 1u) != 0;
}

void print_ticks(const BoxLine& line) {
  for (const Tick& t : line.Ticks)
    if (ticked(t)) PrintTick(t.Column);
}

// Box lines first..last (1-based, 26..29 numbered as in the grid), each on a line of its own.
void print_box_lines(int first, int last) {
  for (int n = first; n <= last; ++n) {
    const BoxLine& line = BoxLines[n <= 22 ? n - 1 : n - 4];
    PrintAt(1, CurrentLine + 1, line.Text);
    print_ticks(line);
  }
}

void print_box(int32_t column, const std::string& text, const Tick& tick) {
  PrintAt(column, CurrentLine, text);
  if (ticked(tick)) PrintTick(tick.Column);
}

// Texts one after another from `start`; one that would reach `limit` starts
// the next line at `start` again.
void print_run(int32_t start, int32_t limit, const std::string& text) {
  // With limit 75, a 23-byte text at column 51 comes to 74 and stays; at column 52 it comes to 75
  // and moves to the next line. A text too long for any line is still passed on whole.
  if (static_cast<int32_t>(text.size()) + CurrentColumn >= limit)
    PrintAt(start, CurrentLine + 1, text);
  else
    PrintAt(CurrentColumn, CurrentLine, text);
}

void print_countries(int32_t start, const std::vector<std::string>& names) {
  // print_run goes on from CurrentColumn, so it is set here without printing. The spaces after
  // each name count towards the limit.
  CurrentColumn = start;
  for (const std::string& name : names) print_run(start, 75, TrimRight(name) + "   ");
}

// A link to a name that is gone prints nothing (the readers pass it over).
void print_other_names(int& page_count) {
  PrintAt(1, CurrentLine + 2, section_title("NAMENREGISTER       Landen waar ze gebruikt worden"));
  for (const OtherNameEntry& entry : SpeciesOtherNames()) {
    PrintAt(1, CurrentLine + 1, bold(entry.Name));
    carriage_return();
    print_countries(25, entry.Countries);
    page_check(60, page_count);
  }
}

void print_botanical_names(int& page_count) {
  PrintAt(1, CurrentLine + 2, section_title("BOTANISCHE NAAM                  FAMILIE"));
  for (const BotanicalEntry& entry : SpeciesBotanicalNames()) {
    PrintAt(5, CurrentLine + 1, entry.HasFamily ? entry.Name + "  " + entry.Family : entry.Name);
    page_check(60, page_count);
  }
}

void print_properties(int& page_count) {
  PrintAt(1, CurrentLine + 2, section_title("EIGENSCHAPPEN"));
  for (int k = 1; k <= PropertyCount; ++k) {
    // Bit j - 1 stands for value j: a mask of 5 prints the first and third values.
    const PropertyMask mask = Species.Properties[k - 1];
    // Skipped before the page check, so that a property without values cannot start a page.
    if (mask == 0) continue;
    page_check(60, page_count);
    const PropertyDef& property = Property(k);
    PrintAt(1, CurrentLine + 1, std::string(property.Label));
    CurrentColumn = 22;
    for (size_t j = 1; j <= property.Values.size(); ++j)
      if (mask >> (j - 1) & 1u) print_run(22, 77, std::string(property.Values[j - 1]));
  }
}

void print_applications(int& page_count) {
  page_check(51, page_count);
  PrintAt(1, CurrentLine + 2, section_title("TOEPASSINGEN"));
  PrintAt(20, CurrentLine + 1, bold("WONING- EN UTILITEITSBOUW:"));
  PrintAt(5, CurrentLine + 1, bold("BINNEN"));
  carriage_return();
  PrintAt(45, CurrentLine, bold("BUITEN"));
  print_box_lines(1, 8);

  page_check(54, page_count);
  PrintAt(1, CurrentLine + 2, bold("INTERIEURINRICHTING"));
  carriage_return();
  PrintAt(27, CurrentLine, bold("TUIN EN RECREATIE"));
  carriage_return();
  PrintAt(52, CurrentLine, bold("PLAATMATERIAAL"));
  print_box_lines(9, 14);

  page_check(46, page_count);
  PrintAt(1, CurrentLine + 2, bold("WATERBOUW"));
  carriage_return();
  PrintAt(27, CurrentLine, bold("SCHEEPSBOUW"));
  carriage_return();
  PrintAt(52, CurrentLine, bold("DIVERSEN"));
  print_box_lines(15, 22);

  PrintAt(27, CurrentLine + 1, bold("VERPAKKINGSMATERIAAL"));
  carriage_return();
  print_box(52, "[ ] Verpakkingsmateriaal", PackingTick);
  PrintAt(1, CurrentLine + 1, bold("LAND- EN TUINBOUW"));
  carriage_return();
  print_box(27, "[ ] Pallets", PalletsTick);
  carriage_return();
  print_box(52, "[ ] Diversen", VariousTick);
  print_box_lines(26, 29);
}

}  // namespace

// With page_count 0 it starts the first page without an eject; later calls eject the page before.
// The count goes up before it is printed, so numbering starts at 1.
void PageHeader(int& page_count) {
  if (page_count > 0) EjectPage();
  ++page_count;
  PrintAt(0, CurrentLine,
          NumStr(Species.Number, 5) + " " + PrinterCodes(code::BoldOn) + PrinterCodes(code::LargeOn) +
              Species.TradeName.Str() + PrinterCodes(code::LargeOff) + PrinterCodes(code::BoldOff));
  carriage_return();
  PrintAt(72, CurrentLine, "Blz. " + std::to_string(page_count));
  PrintAt(0, CurrentLine + 2, "");
}

// Ends at column 0 of the same line, so that several ticks can follow one another there.
void PrintTick(int32_t column) {
  PrintAt(column, CurrentLine,
          PrinterCodes(code::BoldOn) + PrinterCodes(code::LargeOn) + PrinterCodes(code::CondensedOn) + "*" +
              PrinterCodes(code::CondensedOff) + PrinterCodes(code::LargeOff) + PrinterCodes(code::BoldOff));
  carriage_return();
}

void PrintDataSheet() {
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  WindowGuard window(20, 10, 60, 14, fg, bg, 2);
  Put_Text(22, 11, fg, bg, "Gegevens worden geprint");
  Put_Text(22, 12, fg, bg, "Moment A.U.B........");
  Put_Text(45, 13, fg, bg, "ESC=afbreken");
  if (Has_Backend()) Console().Present();

  int page_count = 0;
  PageHeader(page_count);
  PrintAt(1, CurrentLine + 1, section_title("GROEIGEBIEDEN :"));
  print_countries(20, GrowthAreaNames());
  print_other_names(page_count);
  print_botanical_names(page_count);
  // print_properties checks the page only after its title, so the room for the title is checked
  // here.
  page_check(60, page_count);
  print_properties(page_count);
  print_applications(page_count);
  // PageHeader ejects a page only when another follows, so the last one is ejected here.
  EjectPage();
}
