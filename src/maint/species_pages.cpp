/*
 * Lays out the property page and the two application pages of the species screens: the Define
 * functions build the field tables, the Paint functions draw the fixed texts around them. The
 * fields work on PropertyTexts and ApplicationBoxes, and each page ends in a blank field numbered
 * one past the last real one. Boxes and labels get their positions separately, so moving a column
 * means changing both. The header and the list line read the shared Species record, which must be
 * filled first.
 */
#include "maint/species_pages.h"

#include <algorithm>
#include <vector>

#include "db/tables.h"
#include "maint/species_masks.h"
#include "ui/browse.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "text/textutil.h"

// Rows 1 to 14 belong to page 1, rows 15 to 29 to page 2. The brackets must match the box lists
// below: in a row painted from x 2, the first blank falls on column 3.
const std::array<std::string_view, 29> ApplicationLabelRows = {
    "[ ] Vloeren op balklaag                 [ ] Deuren",
    "[ ] Dekvloeren (parket of stroken)      [ ] Kozijnen, ramen, puien, enz.",
    "[ ] Bedrijfsvloeren (kops e/o stroken)  [ ] Gevelbekleding, boeiborden, enz",
    "[ ] Constructiehout (stijlen, kaphout)  [ ] Bekistingen",
    "[ ] Binnentimmerwerk (kozijnen, deuren) [ ] Heipalen",
    "[ ] Trappen                             [ ] Steigerhout",
    "[ ] Diversen                            [ ] Dwarsliggers",
    "                                        [ ] Diversen",
    "[ ] Meubelen              [ ] Hekken, poorten, enz [ ] Fineer",
    "[ ] Betimmeringen         [ ] Carports             [ ] Triplex / Multiplex",
    "[ ] Lijstwerk             [ ] Banken               [ ] Spaanplaat",
    "[ ] Beeldhouw-, snijwerk  [ ] Vlonders, terrassen  [ ] Board",
    "[ ] Diversen              [ ] Speeltoestellen      [ ] Vezelhout",
    "                          [ ] Diversen             [ ] Diversen",
    "[ ] Sluisdeuren           [ ] Dekken               [ ] Huishoudelijke artikel",
    "[ ] Palen                 [ ] Spanten                  en speelgoed",
    "[ ] Beschoeiingen         [ ] Huid (jachten e.d.)  [ ] Ladderbomen",
    "[ ] Damwand               [ ] Binnenbetimmering    [ ] Sportartikelen",
    "[ ] Gordingen             [ ] Masten               [ ] Carrosseriebouw",
    "[ ] Bruggen               [ ] Diversen             [ ] Muziekinstrumenten",
    "[ ] Brugdekken                                     [ ] Knoppen, grepen",
    "[ ] Diversen                                       [ ] Draaiwerk",
    "[ ] Verpakkingsmateriaal",
    "[ ] Diversen",
    "[ ] Pallets",
    "[ ] Kassen                [ ] Kisten",
    "[ ] Gereedschapsstelen    [ ] Vaten",
    "[ ] Silo's                [ ] Opslagtanks",
    "[ ] Diversen              [ ] Diversen",
};

namespace {
constexpr int kBoxesPerPage = 32;
constexpr int kEndField = kBoxesPerPage + 1;
constexpr int kPropertyEnd = PropertyCount + 1;

struct BoxPlace {
  int Column, Row;
};

// A column of boxes of one group: `count` fields from `first` downwards; a
// gap row leaves one row free after the first box.
struct BoxColumn {
  int First, Count, Column, Row;
  bool GapAfterFirst = false;
};

// The columns together must cover fields 1 to 32 once each; a field left out would stay at column
// 0, row 0.
std::vector<BoxPlace> places(std::initializer_list<BoxColumn> columns) {
  std::vector<BoxPlace> places(kBoxesPerPage);
  for (const BoxColumn& c : columns)
    for (int i = 0; i < c.Count; ++i) {
      // For {24, 9, 54, 6, true} field 24 lies on row 6, field 25 on row 8 and field 32 on row 15.
      const int row = c.Row + i + (c.GapAfterFirst && i > 0 ? 1 : 0);
      places[static_cast<size_t>(c.First + i - 1)] = {c.Column, row};
    }
  return places;
}

// Up and Down follow the field numbers; Previous and Next the reading order
// (row by row, left to right), the last box going on to `afterLast`.
void define_boxes(const std::vector<BoxPlace>& places, int first_box, int after_last) {
  std::vector<int> order(kBoxesPerPage);
  for (int f = 1; f <= kBoxesPerPage; ++f) order[static_cast<size_t>(f - 1)] = f;
  // Page 1 starts 1, 8, 2, 9, because fields 1 and 8 share row 6. So Down from 1 goes to 2, but
  // Next goes to 8.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const BoxPlace& pa = places[static_cast<size_t>(a - 1)];
    const BoxPlace& pb = places[static_cast<size_t>(b - 1)];
    return pa.Row != pb.Row ? pa.Row < pb.Row : pa.Column < pb.Column;
  });
  std::vector<int> previous(kBoxesPerPage + 1), next(kBoxesPerPage + 1);
  for (size_t i = 0; i < order.size(); ++i) {
    // Previous from the first box wraps to the last in reading order, whatever after_last is; on
    // page 2 that is field 23.
    previous[static_cast<size_t>(order[i])] = i == 0 ? order.back() : order[i - 1];
    next[static_cast<size_t>(order[i])] = i + 1 == order.size() ? after_last : order[i + 1];
  }
  Create_Fields(kEndField);
  for (int f = 1; f <= kBoxesPerPage; ++f) {
    const BoxPlace& p = places[static_cast<size_t>(f - 1)];
    Add_Field_ID(f, f == 1 ? kBoxesPerPage : f - 1, f + 1, previous[static_cast<size_t>(f)],
                 next[static_cast<size_t>(f)], p.Column, p.Row);
    // Page 2 passes first_box 33, so its field 1 is box 33 and its field 32 is box 64.
    Add_Text_Field(f, ApplicationBoxes[static_cast<size_t>(first_box + f - 1)], "*", 1);
  }
  Add_Field_ID(kEndField, kBoxesPerPage, kBoxesPerPage, kBoxesPerPage, kBoxesPerPage, 1, 25);
  Add_Text_Field(kEndField, PropertyTexts[0], " ", MaxValueText);
}

void high(int x, int y, std::string_view text) { Put_Text(x, y, Colours.HighFg, Colours.HighBg, std::string(text)); }
void plain(int x, int y, std::string_view text) { Put_Text(x, y, Colours.TextFg, Colours.TextBg, std::string(text)); }
void label_rows(int first, int last, int x, int y) {
  for (int r = first; r <= last; ++r) plain(x, y + r - first, ApplicationLabelRows[static_cast<size_t>(r - 1)]);
}
}  // namespace

void DefinePropertyPage() {
  Create_Fields(kPropertyEnd);
  for (int k = 1; k <= PropertyCount; ++k) {
    const int back = k == 1 ? PropertyCount : k - 1;
    const int on = k + 1;
    const bool left = k <= 15;
    // Properties 1 to 15 take rows 5 to 19 at column 21, and 16 to 30 the same rows at column 61.
    // PaintPropertyLabels uses the same row sums; the two must stay equal.
    Add_Field_ID(k, back, on, back, on, left ? 21 : 61, left ? k + 4 : k - 11);
    Add_Text_Field(k, PropertyTexts[static_cast<size_t>(k)], std::string(19, '*'), MaxValueText);
  }
  Add_Field_ID(kPropertyEnd, PropertyCount, PropertyCount, PropertyCount, PropertyCount, 1, 25);
  Add_Text_Field(kPropertyEnd, PropertyTexts[0], " ", MaxValueText);
}

void DefineApplicationPage1() {
  // The counts 7, 8, 5, 6 and 6 make up the 32 fields.
  define_boxes(places({{1, 7, 3, 6}, {8, 8, 43, 6}, {16, 5, 3, 16}, {21, 6, 29, 16}, {27, 6, 54, 16}}), 1, kEndField);
}

// Field 23 comes last in reading order here and its Next returns to 1, so only Down from field 32
// reaches the end field.
void DefineApplicationPage2() {
  define_boxes(places({{1, 8, 3, 6}, {9, 4, 3, 16}, {13, 6, 29, 6}, {19, 5, 29, 15}, {24, 9, 54, 6, true}}),
              kBoxesPerPage + 1, 1);
}

void PaintPropertyLabels() {
  for (int i = 1; i <= PropertyCount; ++i)
    plain(i <= 15 ? 1 : 41, i <= 15 ? i + 4 : i - 11, Property(i).Label);
}

void PaintApplicationLabels1() {
  high(12, 5, "WONING- EN UTILITEITSBOUW:");
  high(2, 5, "BINNEN");
  high(42, 5, "BUITEN");
  high(2, 15, "INTERIEURINRICHTING");
  high(28, 15, "TUIN EN RECREATIE");
  high(53, 15, "PLAATMATERIAAL");
  label_rows(1, 8, 2, 6);
  label_rows(9, 14, 2, 16);
}

void PaintApplicationLabels2() {
  high(2, 5, "WATERBOUW");
  high(28, 5, "SCHEEPSBOUW");
  high(53, 5, "DIVERSEN");
  high(28, 14, "VERPAKKINGSMATERIAAL");
  high(2, 15, "LAND- EN TUINBOUW");
  label_rows(15, 22, 2, 6);
  // Rows 23 and 24 hold a third-column label alone, so they are painted at x 53, beside fields 31
  // and 32 on rows 14 and 15.
  label_rows(23, 23, 53, 14);
  label_rows(24, 24, 53, 15);
  // Field 19 lies on row 15, one row above the block of rows 26 to 29, so its label is painted
  // separately.
  label_rows(25, 25, 28, 15);
  label_rows(26, 29, 2, 16);
}

void PaintFormLegend() {
  high(4, 23, "Esc");
  high(27, 23, "F10");
  high(50, 23, "Tab");
  plain(7, 23, " = Afbreken  ");
  plain(31, 23, " = Korrekt  ");
  plain(53, 23, "= Volgende invoerscherm");
}

void PaintSpeciesHeader() {
  Put_Text(1, 3, Colours.PromptFg, Colours.PromptBg,
           "Uniek nummer : " + NumStr(Species.Number, 5) + "     Handelsnaam : " + Species.TradeName.Str());
}

// The result replaces the contents of the shared LineBuffer; nothing is returned.
void FormatSpeciesLine() { LineBuffer = NumStr(Species.Number, 6) + "  " + PadRight(Species.TradeName.Str(), 20); }
