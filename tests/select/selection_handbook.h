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
constexpr int P_Durability = 18, P_Grain = 10;
constexpr int Families = 8;
constexpr int32_t First_Large_Number = 10000;  // species 10000..10005

inline void Set_Property(int i, uint32_t mask) { Species.Properties[i - 1] = mask; }
inline void Set_Application(int g, uint32_t mask) { Species.Applications[g - 1] = mask; }

// Species 1..5 with their designed masks and areas, added through the buffer.
inline void Add_Designed_Species(int32_t number, const std::string& name, uint32_t durability, uint32_t grain,
                                 int group, uint32_t items, std::vector<int> areas) {
  Fill_Species(number, name, areas);
  Set_Property(P_Durability, durability);
  Set_Property(P_Grain, grain);
  if (group > 0) Set_Application(group, items);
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
inline std::string Selection_Database_Problems(const std::filesystem::path& dir) {
  std::ostringstream out, err;
  Check_Database(dir.string(), out, err);
  std::istringstream lines(out.str());
  std::string found;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Botanie.dta: botanische naam ", 0) != 0 || line.find(": familie ") == std::string::npos)
      found += line + "\n";
  return found;
}

inline void Make_Selection_Handbook() {
  With_Database([] {
    Add_Nine_Countries();
    const char* families[Families] = {"Fabaceae", "Pinaceae", "Meliaceae", "Moraceae",
                                      "Fagaceae", "Ebenaceae", "Lauraceae", "Sapotaceae"};
    for (int f = 1; f <= Families; ++f) Add_Family(static_cast<int16_t>(f), families[f - 1]);
    Add_Botanical(1, "Lophira alata", 1);
    Add_Botanical(2, "Pseudotsuga menziesii", 2);
    Add_Botanical(3, "Millettia laurentii", 1);
    Add_Botanical(9, "Milicia excelsa", 99);
    Add_Other_Name(1, "Ekki");
    Add_Other_Name(2, "Mahonie");
    Add_Other_Name(3, "Redwood");
    Add_Designed_Species(1, "Azobe", 0b1, 0, 2, 0b10, {7});
    Add_Designed_Species(2, "Bangkirai", 0b10, 0b1, 1, 1u << 5, {8});
    Add_Designed_Species(3, "Ceder", 0, 0, 3, 0b1, {1});
    Add_Designed_Species(4, "Douglas", 0b101, 0b10, 2, 0b10, {4, 6});
    Add_Designed_Species(5, "Eiken", 0b100, 0, 6, 0b1, {4});
    const char* plain[] = {"Wenge", "Iroko", "Jatoba", "Karri", "Larix", "Limba", "Kapur",
                           "Merbau", "Niangon", "Okoume", "Padoek", "Ramin", "Sapeli",
                           "Teak", "Tola", "Vuren", "Walnoot", "Zebrano", "Abachi"};
    int32_t n = 6;
    for (const char* name : plain) Add_Species(n++, name);
    const char* large[] = {"Basralocus", "Cumaru", "Guariuba", "Ipe", "Meranti", "Wamara"};
    for (int i = 0; i < 6; ++i) Add_Species(First_Large_Number + i, large[i]);
    Add_Link(1, LinkBotanical, 1);
    Add_Link(4, LinkBotanical, 2);
    Add_Link(6, LinkBotanical, 3);
    Add_Link(7, LinkBotanical, 9);
    Add_Link(1, LinkOtherName, 1, {3});
    for (int32_t s : {3, 7, 12}) Add_Link(s, LinkOtherName, 2, {5});
  });
}
constexpr int Species_Total = 30;

// The numbers of the selected species, in number order.
inline std::vector<int32_t> Selected_Numbers() {
  std::vector<int32_t> numbers;
  for (TableFirst(houtnaam, 2); Found; TableNext(houtnaam, 2))
    if (Species.Selected != 0) numbers.push_back(+Species.Number);
  return numbers;
}

inline std::vector<int16_t> Marked_Families() {
  std::vector<int16_t> numbers;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1))
    if (Family.Selected != 0) numbers.push_back(static_cast<int16_t>(Family.Number));
  return numbers;
}

// Empty when every live species has exactly one selectie.idx entry, whose
// key is its flag followed by its number, and the index holds nothing else.
inline std::string Selection_Index_Disagreement() {
  std::multiset<std::pair<std::string, int32_t>> fromFlags, fromIndex;
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0))
    fromFlags.insert({SelectionKey(Species), houtnaam.CurrentRecord});
  for (TableFirst(houtnaam, 3); Found; TableNext(houtnaam, 3))
    fromIndex.insert({houtnaam.CurrentKey, houtnaam.CurrentRecord});
  if (fromFlags == fromIndex) return "";
  std::string report = "flags:";
  for (const auto& [k, r] : fromFlags) report += " '" + k + "'@" + std::to_string(r);
  report += "\nindex:";
  for (const auto& [k, r] : fromIndex) report += " '" + k + "'@" + std::to_string(r);
  return report;
}

// A scenario in consulting mode on the selection handbook.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override { Make_Selection_Handbook(); }

  // From the title window to the command.
  Scenario& Characteristics() { return s.Key(key::Enter).Type("K"); }
  Scenario& Names() { return s.Key(key::Enter).Type("N"); }

  // At the main menu: the selection as the flags hold it, and the index agreeing.
  Scenario& ExpectSelected(std::vector<int32_t> numbers) {
    return s.Check([numbers] {
      EXPECT_EQ(Selected_Numbers(), numbers);
      EXPECT_EQ(Selection_Index_Disagreement(), "");
    });
  }

  // Stoppen; then the files pass the tool's check, and the selection is
  // cleared with its index in step.
  void Finish() {
    s.Type("S");
    ASSERT_EQ(s.Run(), 0);
    EXPECT_EQ(Selection_Database_Problems(s.Dir()), "");
    With_Database([] {
      EXPECT_TRUE(Selected_Numbers().empty());
      EXPECT_TRUE(Marked_Families().empty());
      EXPECT_EQ(Selection_Index_Disagreement(), "");
    });
  }

  Scenario s;
};

inline std::vector<int32_t> All_Numbers() {
  std::vector<int32_t> all;
  for (int32_t n = 1; n <= 24; ++n) all.push_back(n);
  for (int32_t n = First_Large_Number; n < First_Large_Number + 6; ++n) all.push_back(n);
  return all;
}

// The text of the highlighted line of a list whose lines start at column x on
// rows top..top + 13, empty when no line is highlighted.
inline std::string Highlighted_Line(int x, int top, int width) {
  for (int y = top; y < top + 14; ++y)
    if (Attr_At(x, y) == 0x70) return Text_At(x, y, width);
  return "";
}

// Walks the pickers of the property page from property 1 to property i,
// ticks its first value and leaves the page's editing with Esc in the picker
// of the next property.
inline Scenario& Tick_First_Value(Scenario& s, int property) {
  for (int i = 1; i < property; ++i) s.Key(key::Enter);
  return s.Key(' ').Key(key::Enter).Key(key::Esc);
}

// The species whose sheets the printer file holds, in the order printed: the
// first page of a sheet has "Blz. 1" on the line (after its carriage
// returns) that starts with the species' number in five.
inline std::vector<int32_t> Printed_Sheets(const std::string& printed) {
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
inline std::string Printer_File(const Scenario& s) {
  const std::vector<uint8_t> bytes = File_Bytes(s.File("printer.prn"));
  return std::string(bytes.begin(), bytes.end());
}
