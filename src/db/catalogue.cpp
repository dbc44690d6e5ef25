/*
 * Turns the numbers of a fixed Dutch wood vocabulary into texts and texts back into numbers. Value
 * lists hang from the property table and item lists from the group table, and an entry's place in
 * its list is its number. Lookups answer a number or text outside the vocabulary with 0 or an
 * empty result, while Property and ApplicationGroup end the program on a bad number.
 * LoadPropertyValues and MaskToText share global state: the first fills it and the second reads
 * it, so a mask has to be turned into text while its own property is the one loaded.
 */
#include "db/catalogue.h"

#include "platform/fatal_error.h"

namespace {

using SV = std::string_view;

// In this and the following value lists the order is part of the data: a value inserted in the
// middle would shift the bits of all later values and give existing masks another meaning. The
// trailing space is needed as well. MaskToText joins values without adding a separator, and
// PropertyValueNumber drops exactly one character to get the plain words.
constexpr SV kSupplyForms[] = {"Vezelhout ", "Rondhout ", "Zaaghout ", "Fineerhout ",
                              "Gekantrecht ", "Ongekantrecht ", "Vierzijdig ", "Fineer ",
                              "Plaatmateriaal ", "Halffabrikaten ", "Eindprodukten "};
// Serves both heartwood and sapwood colour, so a change here changes properties 2 and 3 together.
constexpr SV kColours[] = {"Lichtbruin ", "Bruin ", "Donkerbruin ", "Lichtroodbruin ",
                          "Roodbruin ", "Donkerroodbruin ", "Lichtrood ", "Rood ",
                          "Donkerrood ", "Lichtgeel ", "Geel ", "Bleekgeel ",
                          "Donkergeel ", "Geelbruin ", "Lichtgroen ", "Donkergroen ",
                          "Wit ", "Witachtig ", "Zwart ", "Goudbruin "};
constexpr SV kTreeHeights[] = {"10-15 m ", "15-20 m ", "20-25 m ", "25-35 m ",
                              "35-45 m ", "45-65 m ", "65-85 m ", "85-100 m "};
constexpr SV kBoleLengths[] = {"1-5 m ", "5-10 m ", "10-20 m ", "20-30 m "};
// The longest list, with 29 values, which is exactly MaxPropertyValues. LoadPropertyValues copies
// without a bound of its own, so a 30th value needs that constant raised first.
constexpr SV kDiameters[] = {
    "0.1-0.2 m ", "0.2-0.3 m ", "0.3-0.4 m ", "0.4-0.5 m ", "0.5-0.6 m ", "0.6-0.7 m ",
    "0.7-0.8 m ", "0.8-0.9 m ", "0.9-1.0 m ", "1.0-1.1 m ", "1.1-1.2 m ", "1.2-1.3 m ",
    "1.3-1.4 m ", "1.4-1.5 m ", "1.5-1.6 m ", "1.6-1.7 m ", "1.7-1.8 m ", "1.8-1.9 m ",
    "1.9-2.0 m ", "2.0-2.1 m ", "2.1-2.2 m ", "2.2-2.3 m ", "2.3-2.4 m ", "2.4-2.5 m ",
    "2.5-2.6 m ", "2.6-2.7 m ", "2.7-2.8 m ", "2.8-2.9 m ", "2.9-3.0 m "};
constexpr SV kSapwoodWidths[] = {
    "10-20 mm ",   "20-30 mm ",   "30-40 mm ",   "40-50 mm ",   "50-60 mm ",
    "60-70 mm ",   "70-80 mm ",   "80-90 mm ",   "90-100 mm ",  "100-110 mm ",
    "110-120 mm ", "120-130 mm ", "130-140 mm ", "140-150 mm ", "150-160 mm ",
    "160-170 mm ", "170-180 mm ", "180-190 mm ", "190-200 mm "};
constexpr SV kFigures[] = {"Ringporig ", "Vlamtekening ", "Streeptekening ",
                          "Moire ",     "Bloem ",        "Vogeloog ",
                          "Gewaterd ",  "Geappeld ",     "Geen tekening "};
constexpr SV kGrains[] = {"Rechte draad ",   "Kruisdraad ",     "Spiraalgroei ",
                         "Warrige draad ",  "Golvende draad ", "Onregelmatige draad "};
constexpr SV kTextures[] = {"Fijn ", "Matig fijn ", "Matig grof ", "Grof "};
constexpr SV kMovements[] = {"Gering ", "Middelmatig ", "Groot "};
constexpr SV kDryings[] = {"Snel ", "Matig snel ", "Vrij langzaam ", "Langzaam ",
                          "Zeer langzaam "};
constexpr SV kWorkings[] = {"Goed ", "Matig ", "Slecht "};
constexpr SV kNailings[] = {"Goed ", "Matig ", "Voorboren noodzakelijk "};
// Shared by gluing (property 15) and surface finishing (property 17).
constexpr SV kFinishes[] = {"Goed ", "Matig ", "Slecht ", "Vereist voorbehandeling "};
constexpr SV kBendings[] = {"Zeer goed ", "Goed ", "Matig ", "Slecht ", "Zeer slecht "};
constexpr SV kDurabilities[] = {"1 ", "2 ", "3 ", "4 ", "5 "};
constexpr SV kTreatabilities[] = {"Goed ", "Redelijk ", "Moeilijk ", "Zeer moeilijk "};
// Shared by the densities at 12% moisture and of green wood, properties 20 and 21.
constexpr SV kDensities[] = {"100 - 200 ",   "200 - 300 ",   "300 - 400 ",  "400 - 500 ",
                            "500 - 600 ",   "600 - 700 ",   "700 - 800 ",  "800 - 900 ",
                            "900 - 1000 ",  "1000 - 1100 ", "1100 - 1200 ", "1200 - 1300 ",
                            "1300 - 1400 "};
// The arrows mark the open ends of the scale: below 1.0% and above 10 %. Radial and tangential
// shrinkage, properties 22 and 23, both use this list.
constexpr SV kShrinkages[] = {
    "<- 1.0% ",      "1.0% - 1.5% ", "1.5% - 2.0% ", "2.0% - 2.5% ", "2.5% - 3.0% ",
    "3.0% - 3.5% ",  "3.5% - 4.0% ", "4.0% - 4.5% ", "4.5% - 5.0% ", "5.0% - 5.5% ",
    "5.5% - 6.0% ",  "6.0% - 6.5% ", "6.5% - 7.0% ", "7.0% - 7.5% ", "7.5% - 8.0% ",
    "8.0% - 8.5% ",  "8.5% - 9.0% ", "9.0% - 9.5% ", "9.5% - 10 % ", "10 % -> "};
constexpr SV kBendingStrengths[] = {"<- 60 ",     "60 - 80 ",   "80 - 100 ", "100 - 120 ",
                                   "120 - 140 ", "140 - 160 ", "160 - 180 "};
constexpr SV kElasticities[] = {"<- 7000 ",        "7000 - 8000 ",   "8000 - 10000 ",
                               "10000 - 12000 ",  "12000 - 14000 ", "14000 - 16000 ",
                               "16000 - 18000 ",  "18000 - 20000 ", "20000 -> "};
constexpr SV kCompressions[] = {"<- 40 ",    "40 - 60 ",   "60 - 80 ",
                               "80 - 100 ", "100 - 120 ", "120 -> "};
constexpr SV kShears[] = {"<- 5 ", "5 - 10 ", "10 - 15 ", "15 - 20 ", "20 -> "};
constexpr SV kCleavages[] = {"<- 40 ",    "40 - 60 ",   "60 - 80 ",
                            "80 - 100 ", "100 - 120 ", "120 - 140 "};
constexpr SV kHardnesses[] = {"<- 2000 ",      "2000 - 3000 ", "3000 - 4000 ", "4000 - 5000 ",
                             "5000 - 6000 ",  "6000 - 7000 ", "7000 - 8000 ", "8000 - 9000 ",
                             "9000 - 10000 ", "10000 -> "};

// The row number plus one is the property number, so rows can't be reordered without renumbering
// the properties. Some labels only make sense below the row before them, such as the one for green
// wood; the Name beside it is complete on its own, and PropertyNumber searches by that Name.
// Should a row be removed while PropertyCount stays 30, the array would still compile, with an
// empty last entry.
const PropertyDef kProperties[PropertyCount] = {
    {"Aanvoervormen      :", "Aanvoervormen", kSupplyForms},
    {"Kleur kernhout     :", "Kleur kernhout", kColours},
    {"Kleur spint        :", "Kleur spint", kColours},
    {"Boomhoogte         :", "Boomhoogte", kTreeHeights},
    {"Lengte takvrijestam:", "Lengte takvrije stam", kBoleLengths},
    {"Stamdiameter       :", "Stamdiameter", kDiameters},
    {"Breedte spint      :", "Breedte spint", kSapwoodWidths},
    {"Tekening           :", "Tekening", kFigures},
    {"Draad              :", "Draad", kGrains},
    {"Nerf               :", "Nerf", kTextures},
    {"Werken             :", "Werken", kMovements},
    {"Drogen             :", "Drogen", kDryings},
    {"Bewerkbaarheid     :", "Bewerkbaarheid", kWorkings},
    {"Spijkeren,schroeven:", "Spijkeren, schroeven", kNailings},
    {"Lijmen             :", "Lijmen", kFinishes},
    {"Buigen             :", "Buigen", kBendings},
    {"Oppervlakafwerking :", "Oppervlakafwerking", kFinishes},
    {"Duurzaamheidsklasse:", "Duurzaamheidsklasse", kDurabilities},
    {"Verduurzamen       :", "Verduurzamen", kTreatabilities},
    {"Vol.massa-12% vocht:", "Volumieke massa 12% vocht", kDensities},
    {"         -vers hout:", "Volumieke massa vers hout", kDensities},
    {"Krimp  :Radiaal    :", "Krimp nat-12% radiaal", kShrinkages},
    {"nat-12%:Tangentiaal:", "Krimp nat-12% tangentiaal", kShrinkages},
    {"Buigsterkte        :", "Buigsterkte", kBendingStrengths},
    {"Elasticiteitmodulus:", "Elasticiteitmodulus", kElasticities},
    {"Druksterkte        :", "Druksterkte", kCompressions},
    {"Schuifsterkte      :", "Schuifsterkte", kShears},
    {"Splijtsterkte-rad. :", "Splijtsterkte radiaal", kCleavages},
    {"             -tang.:", "Splijtsterkte tangentiaal", kCleavages},
    {"Hardheid langsvlak :", "Hardheid langsvlak", kHardnesses},
};

// "Diversen" closes this list and each of the other nine, so an item text identifies an item only
// together with its group number.
constexpr ApplicationItemDef kInside[] = {{"Vloeren op balklaag", ""},
                                         {"Dekvloeren (parket of stroken)", ""},
                                         {"Bedrijfsvloeren (kops e/o stroken)", ""},
                                         {"Constructiehout (stijlen, kaphout)", ""},
                                         {"Binnentimmerwerk (kozijnen, deuren)", ""},
                                         {"Trappen", ""},
                                         {"Diversen", ""}};
constexpr ApplicationItemDef kOutside[] = {{"Deuren", ""},
                                          {"Kozijnen, ramen, puien, enz.", ""},
                                          {"Gevelbekleding, boeiborden, enz", ""},
                                          {"Bekistingen", ""},
                                          {"Heipalen", ""},
                                          {"Steigerhout", ""},
                                          {"Dwarsliggers", ""},
                                          {"Diversen", ""}};
constexpr ApplicationItemDef kInterior[] = {{"Meubelen", ""},
                                           {"Betimmeringen", ""},
                                           {"Lijstwerk", ""},
                                           {"Beeldhouw-, snijwerk", ""},
                                           {"Diversen", ""}};
constexpr ApplicationItemDef kGarden[] = {{"Hekken, poorten, enz", ""}, {"Carports", ""},
                                         {"Banken", ""},
                                         {"Vlonders, terrassen", ""},
                                         {"Speeltoestellen", ""},
                                         {"Diversen", ""}};
constexpr ApplicationItemDef kBoards[] = {{"Fineer", ""},     {"Triplex / Multiplex", ""},
                                         {"Spaanplaat", ""}, {"Board", ""},
                                         {"Vezelhout", ""},  {"Diversen", ""}};
constexpr ApplicationItemDef kHydraulic[] = {{"Sluisdeuren", ""}, {"Palen", ""},
                                            {"Beschoeiingen", ""}, {"Damwand", ""},
                                            {"Gordingen", ""},   {"Bruggen", ""},
                                            {"Brugdekken", ""},  {"Diversen", ""}};
constexpr ApplicationItemDef kFarming[] = {
    {"Kassen", ""}, {"Gereedschapsstelen", ""}, {"Silo's", ""}, {"Diversen", ""}};
constexpr ApplicationItemDef kShips[] = {{"Dekken", ""},
                                        {"Spanten", ""},
                                        {"Huid (jachten e.d.)", ""},
                                        {"Binnenbetimmering", ""},
                                        {"Masten", ""},
                                        {"Diversen", ""}};
constexpr ApplicationItemDef kPacking[] = {{"Pallets", ""},     {"Kisten", ""},
                                          {"Vaten", ""},       {"Opslagtanks", ""},
                                          {"Diversen", ""}};
// The first item is the one entry in the catalogue with a second line. Lookups by text compare the
// first line alone, so it is found as "Huishoudelijke artikel".
constexpr ApplicationItemDef kVarious[] = {{"Huishoudelijke artikel", "en speelgoed"},
                                          {"Ladderbomen", ""},
                                          {"Sportartikelen", ""},
                                          {"Carrosseriebouw", ""},
                                          {"Muziekinstrumenten", ""},
                                          {"Knoppen, grepen", ""},
                                          {"Draaiwerk", ""},
                                          {"Verpakkingsmateriaal", ""},
                                          {"Diversen", ""}};

constexpr SV kBuilding = "WONING- EN UTILITEITSBOUW:";
// FirstBox is a running total kept by hand: each group starts where the one before it ends. BINNEN
// has 7 items from box 1, so BUITEN starts at 8; its 8 items bring the next group to 16. The last
// group starts at 56 and its 9 items end at box 64. An item added to a group moves FirstBox of all
// groups after it.
const ApplicationGroupDef kGroups[ApplicationGroupCount] = {
    {"BINNEN", kBuilding, 1, kInside},
    {"BUITEN", kBuilding, 8, kOutside},
    {"INTERIEURINRICHTING", "", 16, kInterior},
    {"TUIN EN RECREATIE", "", 21, kGarden},
    {"PLAATMATERIAAL", "", 27, kBoards},
    {"WATERBOUW", "", 33, kHydraulic},
    {"LAND- EN TUINBOUW", "", 41, kFarming},
    {"SCHEEPSBOUW", "", 45, kShips},
    {"VERPAKKINGSMATERIAAL", "", 51, kPacking},
    {"DIVERSEN", "", 56, kVarious},
};

// Numbers count from 1 and the arrays from 0, so this check comes before any caller's number is
// used as an index less one.
bool valid_property(int i) { return i >= 1 && i <= PropertyCount; }
bool valid_group(int g) { return g >= 1 && g <= ApplicationGroupCount; }

}  // namespace

// Slot 0 is left unused so that the index equals the value number. Until the first
// LoadPropertyValues, ValueCount is 0 and MaskToText gives an empty text for any mask.
std::array<std::string, MaxPropertyValues + 1> PropertyValues;
int ValueCount = 0;

const PropertyDef& Property(int i) {
  // The indexing below relies on this call not returning.
  if (!valid_property(i)) Run_Time_Error(RunTimeCode::RangeCheck);
  return kProperties[i - 1];
}

const ApplicationGroupDef& ApplicationGroup(int g) {
  // As in Property, a bad number must not get past this line.
  if (!valid_group(g)) Run_Time_Error(RunTimeCode::RangeCheck);
  return kGroups[g - 1];
}

// Property 10 with k = 2 gives "Matig fijn ", space included; k = 5 gives an empty text, since
// that list has four values.
std::string PropertyValueText(int i, int k) {
  if (!valid_property(i)) return {};
  const auto& values = kProperties[i - 1].Values;
  if (k < 1 || k > static_cast<int>(values.size())) return {};
  return std::string(values[k - 1]);
}

int PropertyValueNumber(int i, std::string_view text) {
  if (!valid_property(i)) return 0;
  const auto& values = kProperties[i - 1].Values;
  for (size_t k = 0; k < values.size(); ++k) {
    // Both spellings are accepted: for property 8, "Ringporig" and "Ringporig " each give 1. The
    // comparison is otherwise exact, including capitals.
    const SV words = values[k].substr(0, values[k].size() - 1);
    if (text == values[k] || text == words) return static_cast<int>(k) + 1;
  }
  return 0;
}

// Matches the whole Name, not the screen label: "Stamdiameter" gives 6, while the same word padded
// and with its colon gives 0.
int PropertyNumber(std::string_view name) {
  for (int i = 1; i <= PropertyCount; ++i)
    if (kProperties[i - 1].Name == name) return i;
  return 0;
}

// The group decides the answer for texts that recur: "Diversen" is item 7 in group 1 and item 8 in
// group 2.
int ApplicationItemNumber(int g, std::string_view text) {
  if (!valid_group(g)) return 0;
  const auto& items = kGroups[g - 1].Items;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].Text == text) return static_cast<int>(k) + 1;
  return 0;
}

std::string ApplicationItemText(int g, int k) {
  if (!valid_group(g)) return {};
  const auto& items = kGroups[g - 1].Items;
  if (k < 1 || k > static_cast<int>(items.size())) return {};
  return std::string(items[k - 1].Text);
}

// Compares the group's own heading only. The common heading above groups 1 and 2 gives 0, as it
// would not tell them apart.
int ApplicationGroupNumber(std::string_view heading) {
  for (int g = 1; g <= ApplicationGroupCount; ++g)
    if (kGroups[g - 1].Heading == heading) return g;
  return 0;
}

// Item 2 of group 3 is box 16 + 2 - 1 = 17.
int ApplicationBox(int g, int k) {
  if (!valid_group(g) || k < 1 || k > static_cast<int>(kGroups[g - 1].Items.size())) return 0;
  return kGroups[g - 1].FirstBox + k - 1;
}

// Tries each group's box range in turn. Box 17 would be item 17 of group 1, which has 7, then item
// 10 of group 2, which has 8, and then item 2 of group 3, which fits. The ranges follow one
// another without overlap, so the first fit is the only one. Box 0 and box 65 fit no group.
GroupItem ApplicationOfBox(int box) {
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    const int k = box - kGroups[g - 1].FirstBox + 1;
    if (k >= 1 && k <= static_cast<int>(kGroups[g - 1].Items.size())) return {g, k};
  }
  return {0, 0};
}

void LoadPropertyValues(int i) {
  if (!valid_property(i)) return;
  const auto& values = kProperties[i - 1].Values;
  // Overwrites what the previous property left, so callers that still need the older list must
  // finish with it first.
  ValueCount = static_cast<int>(values.size());
  for (int k = 1; k <= ValueCount; ++k) PropertyValues[k] = std::string(values[k - 1]);
}

// Bits are taken from the highest value down, subtracting their weights as
// signed 32-bit numbers, so a mask with bit 31 set yields no values at all.
std::string MaskToText(PropertyMask mask) {
  // Taking weights from the top gives the set bits only as long as the mask has no bit above
  // ValueCount, which holds for masks of the loaded property. With property 10 loaded, mask 5
  // skips weight 8, takes 4 and leaves 1, skips 2 and takes 1: "Fijn Matig grof ".
  int32_t m = static_cast<int32_t>(mask);
  std::string t;
  for (int k = ValueCount; k >= 1; --k) {
    const int32_t weight = int32_t{1} << (k - 1);
    if (weight <= m) {
      m -= weight;
      // Putting each lower value in front restores list order. The cut keeps the left end, so when
      // the text is too long the higher values are the ones lost, possibly in the middle of a
      // word.
      t = (PropertyValues[k] + t).substr(0, MaskTextLength);
    }
  }
  return t;
}
