#include "db/catalogue.h"

#include "platform/fatal_error.h"

namespace {

using SV = std::string_view;

constexpr SV SupplyForms[] = {"Vezelhout ", "Rondhout ", "Zaaghout ", "Fineerhout ",
                              "Gekantrecht ", "Ongekantrecht ", "Vierzijdig ", "Fineer ",
                              "Plaatmateriaal ", "Halffabrikaten ", "Eindprodukten "};
constexpr SV Colours[] = {"Lichtbruin ", "Bruin ", "Donkerbruin ", "Lichtroodbruin ",
                          "Roodbruin ", "Donkerroodbruin ", "Lichtrood ", "Rood ",
                          "Donkerrood ", "Lichtgeel ", "Geel ", "Bleekgeel ",
                          "Donkergeel ", "Geelbruin ", "Lichtgroen ", "Donkergroen ",
                          "Wit ", "Witachtig ", "Zwart ", "Goudbruin "};
constexpr SV TreeHeights[] = {"10-15 m ", "15-20 m ", "20-25 m ", "25-35 m ",
                              "35-45 m ", "45-65 m ", "65-85 m ", "85-100 m "};
constexpr SV BoleLengths[] = {"1-5 m ", "5-10 m ", "10-20 m ", "20-30 m "};
constexpr SV Diameters[] = {
    "0.1-0.2 m ", "0.2-0.3 m ", "0.3-0.4 m ", "0.4-0.5 m ", "0.5-0.6 m ", "0.6-0.7 m ",
    "0.7-0.8 m ", "0.8-0.9 m ", "0.9-1.0 m ", "1.0-1.1 m ", "1.1-1.2 m ", "1.2-1.3 m ",
    "1.3-1.4 m ", "1.4-1.5 m ", "1.5-1.6 m ", "1.6-1.7 m ", "1.7-1.8 m ", "1.8-1.9 m ",
    "1.9-2.0 m ", "2.0-2.1 m ", "2.1-2.2 m ", "2.2-2.3 m ", "2.3-2.4 m ", "2.4-2.5 m ",
    "2.5-2.6 m ", "2.6-2.7 m ", "2.7-2.8 m ", "2.8-2.9 m ", "2.9-3.0 m "};
constexpr SV SapwoodWidths[] = {
    "10-20 mm ",   "20-30 mm ",   "30-40 mm ",   "40-50 mm ",   "50-60 mm ",
    "60-70 mm ",   "70-80 mm ",   "80-90 mm ",   "90-100 mm ",  "100-110 mm ",
    "110-120 mm ", "120-130 mm ", "130-140 mm ", "140-150 mm ", "150-160 mm ",
    "160-170 mm ", "170-180 mm ", "180-190 mm ", "190-200 mm "};
constexpr SV Figures[] = {"Ringporig ", "Vlamtekening ", "Streeptekening ",
                          "Moire ",     "Bloem ",        "Vogeloog ",
                          "Gewaterd ",  "Geappeld ",     "Geen tekening "};
constexpr SV Grains[] = {"Rechte draad ",   "Kruisdraad ",     "Spiraalgroei ",
                         "Warrige draad ",  "Golvende draad ", "Onregelmatige draad "};
constexpr SV Textures[] = {"Fijn ", "Matig fijn ", "Matig grof ", "Grof "};
constexpr SV Movements[] = {"Gering ", "Middelmatig ", "Groot "};
constexpr SV Dryings[] = {"Snel ", "Matig snel ", "Vrij langzaam ", "Langzaam ",
                          "Zeer langzaam "};
constexpr SV Workings[] = {"Goed ", "Matig ", "Slecht "};
constexpr SV Nailings[] = {"Goed ", "Matig ", "Voorboren noodzakelijk "};
constexpr SV Finishes[] = {"Goed ", "Matig ", "Slecht ", "Vereist voorbehandeling "};
constexpr SV Bendings[] = {"Zeer goed ", "Goed ", "Matig ", "Slecht ", "Zeer slecht "};
constexpr SV Durabilities[] = {"1 ", "2 ", "3 ", "4 ", "5 "};
constexpr SV Treatabilities[] = {"Goed ", "Redelijk ", "Moeilijk ", "Zeer moeilijk "};
constexpr SV Densities[] = {"100 - 200 ",   "200 - 300 ",   "300 - 400 ",  "400 - 500 ",
                            "500 - 600 ",   "600 - 700 ",   "700 - 800 ",  "800 - 900 ",
                            "900 - 1000 ",  "1000 - 1100 ", "1100 - 1200 ", "1200 - 1300 ",
                            "1300 - 1400 "};
constexpr SV Shrinkages[] = {
    "<- 1.0% ",      "1.0% - 1.5% ", "1.5% - 2.0% ", "2.0% - 2.5% ", "2.5% - 3.0% ",
    "3.0% - 3.5% ",  "3.5% - 4.0% ", "4.0% - 4.5% ", "4.5% - 5.0% ", "5.0% - 5.5% ",
    "5.5% - 6.0% ",  "6.0% - 6.5% ", "6.5% - 7.0% ", "7.0% - 7.5% ", "7.5% - 8.0% ",
    "8.0% - 8.5% ",  "8.5% - 9.0% ", "9.0% - 9.5% ", "9.5% - 10 % ", "10 % -> "};
constexpr SV BendingStrengths[] = {"<- 60 ",     "60 - 80 ",   "80 - 100 ", "100 - 120 ",
                                   "120 - 140 ", "140 - 160 ", "160 - 180 "};
constexpr SV Elasticities[] = {"<- 7000 ",        "7000 - 8000 ",   "8000 - 10000 ",
                               "10000 - 12000 ",  "12000 - 14000 ", "14000 - 16000 ",
                               "16000 - 18000 ",  "18000 - 20000 ", "20000 -> "};
constexpr SV Compressions[] = {"<- 40 ",    "40 - 60 ",   "60 - 80 ",
                               "80 - 100 ", "100 - 120 ", "120 -> "};
constexpr SV Shears[] = {"<- 5 ", "5 - 10 ", "10 - 15 ", "15 - 20 ", "20 -> "};
constexpr SV Cleavages[] = {"<- 40 ",    "40 - 60 ",   "60 - 80 ",
                            "80 - 100 ", "100 - 120 ", "120 - 140 "};
constexpr SV Hardnesses[] = {"<- 2000 ",      "2000 - 3000 ", "3000 - 4000 ", "4000 - 5000 ",
                             "5000 - 6000 ",  "6000 - 7000 ", "7000 - 8000 ", "8000 - 9000 ",
                             "9000 - 10000 ", "10000 -> "};

const PropertyDef Properties[PropertyCount] = {
    {"Aanvoervormen      :", "Aanvoervormen", SupplyForms},
    {"Kleur kernhout     :", "Kleur kernhout", Colours},
    {"Kleur spint        :", "Kleur spint", Colours},
    {"Boomhoogte         :", "Boomhoogte", TreeHeights},
    {"Lengte takvrijestam:", "Lengte takvrije stam", BoleLengths},
    {"Stamdiameter       :", "Stamdiameter", Diameters},
    {"Breedte spint      :", "Breedte spint", SapwoodWidths},
    {"Tekening           :", "Tekening", Figures},
    {"Draad              :", "Draad", Grains},
    {"Nerf               :", "Nerf", Textures},
    {"Werken             :", "Werken", Movements},
    {"Drogen             :", "Drogen", Dryings},
    {"Bewerkbaarheid     :", "Bewerkbaarheid", Workings},
    {"Spijkeren,schroeven:", "Spijkeren, schroeven", Nailings},
    {"Lijmen             :", "Lijmen", Finishes},
    {"Buigen             :", "Buigen", Bendings},
    {"Oppervlakafwerking :", "Oppervlakafwerking", Finishes},
    {"Duurzaamheidsklasse:", "Duurzaamheidsklasse", Durabilities},
    {"Verduurzamen       :", "Verduurzamen", Treatabilities},
    {"Vol.massa-12% vocht:", "Volumieke massa 12% vocht", Densities},
    {"         -vers hout:", "Volumieke massa vers hout", Densities},
    {"Krimp  :Radiaal    :", "Krimp nat-12% radiaal", Shrinkages},
    {"nat-12%:Tangentiaal:", "Krimp nat-12% tangentiaal", Shrinkages},
    {"Buigsterkte        :", "Buigsterkte", BendingStrengths},
    {"Elasticiteitmodulus:", "Elasticiteitmodulus", Elasticities},
    {"Druksterkte        :", "Druksterkte", Compressions},
    {"Schuifsterkte      :", "Schuifsterkte", Shears},
    {"Splijtsterkte-rad. :", "Splijtsterkte radiaal", Cleavages},
    {"             -tang.:", "Splijtsterkte tangentiaal", Cleavages},
    {"Hardheid langsvlak :", "Hardheid langsvlak", Hardnesses},
};

constexpr ApplicationItemDef Inside[] = {{"Vloeren op balklaag", ""},
                                         {"Dekvloeren (parket of stroken)", ""},
                                         {"Bedrijfsvloeren (kops e/o stroken)", ""},
                                         {"Constructiehout (stijlen, kaphout)", ""},
                                         {"Binnentimmerwerk (kozijnen, deuren)", ""},
                                         {"Trappen", ""},
                                         {"Diversen", ""}};
constexpr ApplicationItemDef Outside[] = {{"Deuren", ""},
                                          {"Kozijnen, ramen, puien, enz.", ""},
                                          {"Gevelbekleding, boeiborden, enz", ""},
                                          {"Bekistingen", ""},
                                          {"Heipalen", ""},
                                          {"Steigerhout", ""},
                                          {"Dwarsliggers", ""},
                                          {"Diversen", ""}};
constexpr ApplicationItemDef Interior[] = {{"Meubelen", ""},
                                           {"Betimmeringen", ""},
                                           {"Lijstwerk", ""},
                                           {"Beeldhouw-, snijwerk", ""},
                                           {"Diversen", ""}};
constexpr ApplicationItemDef Garden[] = {{"Hekken, poorten, enz", ""}, {"Carports", ""},
                                         {"Banken", ""},
                                         {"Vlonders, terrassen", ""},
                                         {"Speeltoestellen", ""},
                                         {"Diversen", ""}};
constexpr ApplicationItemDef Boards[] = {{"Fineer", ""},     {"Triplex / Multiplex", ""},
                                         {"Spaanplaat", ""}, {"Board", ""},
                                         {"Vezelhout", ""},  {"Diversen", ""}};
constexpr ApplicationItemDef Hydraulic[] = {{"Sluisdeuren", ""}, {"Palen", ""},
                                            {"Beschoeiingen", ""}, {"Damwand", ""},
                                            {"Gordingen", ""},   {"Bruggen", ""},
                                            {"Brugdekken", ""},  {"Diversen", ""}};
constexpr ApplicationItemDef Farming[] = {
    {"Kassen", ""}, {"Gereedschapsstelen", ""}, {"Silo's", ""}, {"Diversen", ""}};
constexpr ApplicationItemDef Ships[] = {{"Dekken", ""},
                                        {"Spanten", ""},
                                        {"Huid (jachten e.d.)", ""},
                                        {"Binnenbetimmering", ""},
                                        {"Masten", ""},
                                        {"Diversen", ""}};
constexpr ApplicationItemDef Packing[] = {{"Pallets", ""},     {"Kisten", ""},
                                          {"Vaten", ""},       {"Opslagtanks", ""},
                                          {"Diversen", ""}};
constexpr ApplicationItemDef Various[] = {{"Huishoudelijke artikel", "en speelgoed"},
                                          {"Ladderbomen", ""},
                                          {"Sportartikelen", ""},
                                          {"Carrosseriebouw", ""},
                                          {"Muziekinstrumenten", ""},
                                          {"Knoppen, grepen", ""},
                                          {"Draaiwerk", ""},
                                          {"Verpakkingsmateriaal", ""},
                                          {"Diversen", ""}};

constexpr SV Building = "WONING- EN UTILITEITSBOUW:";
const ApplicationGroupDef Groups[ApplicationGroupCount] = {
    {"BINNEN", Building, 1, Inside},
    {"BUITEN", Building, 8, Outside},
    {"INTERIEURINRICHTING", "", 16, Interior},
    {"TUIN EN RECREATIE", "", 21, Garden},
    {"PLAATMATERIAAL", "", 27, Boards},
    {"WATERBOUW", "", 33, Hydraulic},
    {"LAND- EN TUINBOUW", "", 41, Farming},
    {"SCHEEPSBOUW", "", 45, Ships},
    {"VERPAKKINGSMATERIAAL", "", 51, Packing},
    {"DIVERSEN", "", 56, Various},
};

bool ValidProperty(int i) { return i >= 1 && i <= PropertyCount; }
bool ValidGroup(int g) { return g >= 1 && g <= ApplicationGroupCount; }

}  // namespace

std::array<std::string, MaxPropertyValues + 1> PropertyValues;
int ValueCount = 0;

const PropertyDef& Property(int i) {
  if (!ValidProperty(i)) Run_Time_Error(RunTimeCode::RangeCheck);
  return Properties[i - 1];
}

const ApplicationGroupDef& ApplicationGroup(int g) {
  if (!ValidGroup(g)) Run_Time_Error(RunTimeCode::RangeCheck);
  return Groups[g - 1];
}

std::string PropertyValueText(int i, int k) {
  if (!ValidProperty(i)) return {};
  const auto& values = Properties[i - 1].Values;
  if (k < 1 || k > static_cast<int>(values.size())) return {};
  return std::string(values[k - 1]);
}

int PropertyValueNumber(int i, std::string_view text) {
  if (!ValidProperty(i)) return 0;
  const auto& values = Properties[i - 1].Values;
  for (size_t k = 0; k < values.size(); ++k) {
    const SV words = values[k].substr(0, values[k].size() - 1);
    if (text == values[k] || text == words) return static_cast<int>(k) + 1;
  }
  return 0;
}

int PropertyNumber(std::string_view name) {
  for (int i = 1; i <= PropertyCount; ++i)
    if (Properties[i - 1].Name == name) return i;
  return 0;
}

int ApplicationItemNumber(int g, std::string_view text) {
  if (!ValidGroup(g)) return 0;
  const auto& items = Groups[g - 1].Items;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].Text == text) return static_cast<int>(k) + 1;
  return 0;
}

std::string ApplicationItemText(int g, int k) {
  if (!ValidGroup(g)) return {};
  const auto& items = Groups[g - 1].Items;
  if (k < 1 || k > static_cast<int>(items.size())) return {};
  return std::string(items[k - 1].Text);
}

int ApplicationGroupNumber(std::string_view heading) {
  for (int g = 1; g <= ApplicationGroupCount; ++g)
    if (Groups[g - 1].Heading == heading) return g;
  return 0;
}

int ApplicationBox(int g, int k) {
  if (!ValidGroup(g) || k < 1 || k > static_cast<int>(Groups[g - 1].Items.size())) return 0;
  return Groups[g - 1].FirstBox + k - 1;
}

GroupItem ApplicationOfBox(int box) {
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    const int k = box - Groups[g - 1].FirstBox + 1;
    if (k >= 1 && k <= static_cast<int>(Groups[g - 1].Items.size())) return {g, k};
  }
  return {0, 0};
}

void LoadPropertyValues(int i) {
  if (!ValidProperty(i)) return;
  const auto& values = Properties[i - 1].Values;
  ValueCount = static_cast<int>(values.size());
  for (int k = 1; k <= ValueCount; ++k) PropertyValues[k] = std::string(values[k - 1]);
}

// Bits are taken from the highest value down, subtracting their weights as
// signed 32-bit numbers, so a mask with bit 31 set yields no values at all.
std::string MaskToText(PropertyMask mask) {
  int32_t m = static_cast<int32_t>(mask);
  std::string t;
  for (int k = ValueCount; k >= 1; --k) {
    const int32_t weight = int32_t{1} << (k - 1);
    if (weight <= m) {
      m -= weight;
      t = (PropertyValues[k] + t).substr(0, MaskTextLength);
    }
  }
  return t;
}
