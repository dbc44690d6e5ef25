#pragma once
// The selection scenarios: a handbook of 30 species (enough to page the
// lists of 14 lines) whose first species carry designed masks, names and
// families; the keys that reach "Kenmerken" and "Namen"; and the checks that
// follow every scenario: the database tool finds nothing, and the keys of
// selectie.idx are exactly the Selected flags of the species.
#include <algorithm>
#include <set>
#include <utility>

#include "maint/handbook.h"  // With_Database, the Add_ helpers, Database_Problems

// Property 18 (Duurzaamheidsklasse): class k is bit k - 1; property 10
// (Nerf): "Fijn" bit 0, "Matig fijn" bit 1. Application group 1 item 6
// "Trappen", group 2 item 2 "Kozijnen, ramen, puien, enz.", group 6 item 1
// "Sluisdeuren".
constexpr int PDurability = 18, PGrain = 10;
constexpr int Families = 8;
constexpr int32_t FirstLargeNumber = 10000;  // species 10000..10005

inline void SetProperty(int i, uint32_t mask) { Species.Properties[i - 1] = mask; }
inline void SetApplication(int g, uint32_t mask) { Species.Applications[g - 1] = mask; }

// Species 1..5 with their designed masks and areas, added through the buffer.
inline void AddDesignedSpecies(int32_t number, const std::string& name, uint32_t durability, uint32_t grain,
                                 int group, uint32_t items, std::vector<int> areas) {
  FillSpecies(number, name, areas);
  SetProperty(PDurability, durability);
  SetProperty(PGrain, grain);
  if (group > 0) SetApplication(group, items);
  TableAdd(houtnaam);
}

// Species (trade-name order differs from number order):
//   1 Azobe      class 1,     Kozijnen,     Gabon;      botanical 1 (family 1); other name 1 used in Canada
//   2 Bangkirai  class 2, Fijn, Trappen,    Ghana
//   3 Ceder      (no class),  Meubelen,     Albanie;    other name 2
//   4 Douglas    class 1 + 3, Matig fijn, Kozijnen, Duitsland and Frankrijk; botanical 2 (family 2)
//   5 Eiken      class 3,     Sluisdeuren,  Duitsland
//   6 Wenge                                             botanical 3 (family 1)
//   7 Iroko                                             other name 2; botanical 9 (missing family)
//   12 Kapur                                            other name 2
//   8..11, 13..24 and 10000..10005 plain.
// The tool's check, less the botanical names without a family: the handbook
// has one (botanical 9 names family 99) and some tests remove every family,
// on purpose, since the selection must cope with them.
inline std::string SelectionDatabaseProblems(const std::filesystem::path& dir) {
  std::ostringstream out, err;
  CheckDatabase(dir.string(), out, err);
  std::istringstream lines(out.str());
  std::string found;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Botanie.dta: botanische naam ", 0) != 0 || line.find(": familie ") == std::string::npos)
      found += line + "\n";
  return found;
}

inline void MakeSelectionHandbook() {
  WithDatabase([] {
    AddNineCountries();
    const char* families[Families] = {"Fabaceae", "Pinaceae", "Meliaceae", "Moraceae",
                                      "Fagaceae", "Ebenaceae", "Lauraceae", "Sapotaceae"};
    for (int f = 1; f <= Families; ++f) AddFamily(static_cast<int16_t>(f), families[f - 1]);
    AddBotanical(1, "Lophira alata", 1);
    AddBotanical(2, "Pseudotsuga menziesii", 2);
    AddBotanical(3, "Millettia laurentii", 1);
    AddBotanical(9, "Milicia excelsa", 99);
    AddOtherName(1, "Ekki");
    AddOtherName(2, "Mahonie");
    AddOtherName(3, "Redwood");
    AddDesignedSpecies(1, "Azobe", 0b1, 0, 2, 0b10, {7});
    AddDesignedSpecies(2, "Bangkirai", 0b10, 0b1, 1, 1u << 5, {8});
    AddDesignedSpecies(3, "Ceder", 0, 0, 3, 0b1, {1});
    AddDesignedSpecies(4, "Douglas", 0b101, 0b10, 2, 0b10, {4, 6});
    AddDesignedSpecies(5, "Eiken", 0b100, 0, 6, 0b1, {4});
    const char* plain[] = {"Wenge", "Iroko", "Jatoba", "Karri", "Larix", "Limba", "Kapur",
                           "Merbau", "Niangon", "Okoume", "Padoek", "Ramin", "Sapeli",
                           "Teak", "Tola", "Vuren", "Walnoot", "Zebrano", "Abachi"};
    int32_t n = 6;
    for (const char* name : plain) AddSpecies(n++, name);
    const char* large[] = {"Basralocus", "Cumaru", "Guariuba", "Ipe", "Meranti", "Wamara"};
    for (int i = 0; i < 6; ++i) AddSpecies(FirstLargeNumber + i, large[i]);
    AddLink(1, LinkBotanical, 1);
    AddLink(4, LinkBotanical, 2);
    AddLink(6, LinkBotanical, 3);
    AddLink(7, LinkBotanical, 9);
    AddLink(1, LinkOtherName, 1, {3});
    for (int32_t s : {3, 7, 12}) AddLink(s, LinkOtherName, 2, {5});
  });
}
constexpr int SpeciesTotal = 30;

// The numbers of the selected species, in number order.
inline std::vector<int32_t> SelectedNumbers() {
  std::vector<int32_t> numbers;
  for (TableFirst(houtnaam, 2); Found; TableNext(houtnaam, 2))
    if (Species.Selected != 0) numbers.push_back(+Species.Number);
  return numbers;
}

inline std::vector<int16_t> MarkedFamilies() {
  std::vector<int16_t> numbers;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1))
    if (Family.Selected != 0) numbers.push_back(static_cast<int16_t>(Family.Number));
  return numbers;
}

// Empty when every live species has exactly one selectie.idx entry, whose
// key is its flag followed by its number, and the index holds nothing else.
inline std::string SelectionIndexDisagreement() {
  std::multiset<std::pair<std::string, int32_t>> from_flags, from_index;
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0))
    from_flags.insert({SelectionKey(Species), houtnaam.CurrentRecord});
  for (TableFirst(houtnaam, 3); Found; TableNext(houtnaam, 3))
    from_index.insert({houtnaam.CurrentKey, houtnaam.CurrentRecord});
  if (from_flags == from_index) return "";
  std::string report = "flags:";
  for (const auto& [k, r] : from_flags) report += " '" + k + "'@" + std::to_string(r);
  report += "\nindex:";
  for (const auto& [k, r] : from_index) report += " '" + k + "'@" + std::to_string(r);
  return report;
}

// A scenario in consulting mode on the selection handbook.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override { MakeSelectionHandbook(); }

  // From the title window to the command.
  Scenario& Characteristics() { return s_.Key(key::Enter).Type("K"); }
  Scenario& Names() { return s_.Key(key::Enter).Type("N"); }

  // At the main menu: the selection as the flags hold it, and the index agreeing.
  Scenario& ExpectSelected(std::vector<int32_t> numbers) {
    return s_.Check([numbers] {
      EXPECT_EQ(SelectedNumbers(), numbers);
      EXPECT_EQ(SelectionIndexDisagreement(), "");
    });
  }

  // Stoppen; then the files pass the tool's check, and the selection is
  // cleared with its index in step.
  void Finish() {
    s_.Type("S");
    ASSERT_EQ(s_.Run(), 0);
    EXPECT_EQ(SelectionDatabaseProblems(s_.Dir()), "");
    WithDatabase([] {
      EXPECT_TRUE(SelectedNumbers().empty());
      EXPECT_TRUE(MarkedFamilies().empty());
      EXPECT_EQ(SelectionIndexDisagreement(), "");
    });
  }

  Scenario s_;
};

inline std::vector<int32_t> AllNumbers() {
  std::vector<int32_t> all;
  for (int32_t n = 1; n <= 24; ++n) all.push_back(n);
  for (int32_t n = FirstLargeNumber; n < FirstLargeNumber + 6; ++n) all.push_back(n);
  return all;
}

// The text of the highlighted line of a list whose lines start at column x on
// rows top..top + 13, empty when no line is highlighted.
inline std::string HighlightedLine(int x, int top, int width) {
  for (int y = top; y < top + 14; ++y)
    if (AttrAt(x, y) == 0x70) return TextAt(x, y, width);
  return "";
}

// Walks the pickers of the property page from property 1 to property i,
// ticks its first value and leaves the page's editing with Esc in the picker
// of the next property.
inline Scenario& TickFirstValue(Scenario& s, int property) {
  for (int i = 1; i < property; ++i) s.Key(key::Enter);
  return s.Key(' ').Key(key::Enter).Key(key::Esc);
}

// The species whose sheets the printer file holds, in the order printed: the
// first page of a sheet has "Blz. 1" on the line (after its carriage
// returns) that starts with the species' number in five.
inline std::vector<int32_t> PrintedSheets(const std::string& printed) {
  std::vector<int32_t> sheets;
  for (size_t at = printed.find("Blz. 1\r"); at != std::string::npos; at = printed.find("Blz. 1\r", at + 1)) {
    const size_t cr = printed.rfind('\r', at);
    const size_t before = cr == std::string::npos ? std::string::npos : printed.find_last_of("\n\f", cr);
    size_t line = before == std::string::npos ? 0 : before + 1;
    while (line < printed.size() && printed[line] == '\r') ++line;
    sheets.push_back(TextToLong(TrimRight(printed.substr(line, 5))));
  }
  return sheets;
}

// What the program printed: scenarios print into printer.prn.
inline std::string PrinterFile(const Scenario& s) {
  const std::vector<uint8_t> bytes = FileBytes(s.File("printer.prn"));
  return std::string(bytes.begin(), bytes.end());
}
