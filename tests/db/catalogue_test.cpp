/*
 * Checks the fixed catalogue of wood properties and application groups: list sizes, exact texts,
 * and the translations between numbers, texts, boxes and masks. Numbers count from 1, and the
 * lookups answer 0 or an empty text when nothing matches. The mask tests work through shared
 * state: LoadPropertyValues fills PropertyValues and ValueCount, and MaskToText reads them, so the
 * load has to come first. The last test needs a real database, because it looks at what the
 * shutdown has written to disk.
 */
#include "db/catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "db/db_fixture.h"
#include "engine/stored.h"

namespace {

TEST(Catalogue, PropertyValueCountsAndLabels) {
  // Entry i - 1 belongs to property i, so property 6 must have 29 values.
  const int counts[PropertyCount] = {11, 20, 20, 8, 4, 29, 19, 9, 6, 4, 3, 5, 3, 3, 4,
                                     5,  4,  5,  4, 13, 13, 20, 20, 7, 9, 6, 5, 6, 6, 10};
  for (int i = 1; i <= PropertyCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<int>(Property(i).Values.size()), counts[i - 1]);
    EXPECT_EQ(Property(i).Label.size(), 20u);
    EXPECT_EQ(Property(i).Label.back(), ':');
    for (auto v : Property(i).Values) {
      // An ASSERT, since a shorter text would make v.size() - 2 below wrap round to a huge index.
      ASSERT_GE(v.size(), 2u);
      EXPECT_EQ(v.back(), ' ');
      // Together with the line above: exactly one space ends each value.
      EXPECT_NE(v[v.size() - 2], ' ');
      EXPECT_LE(static_cast<int>(v.size()), MaxValueText);
    }
  }
}

// The closing space and the uneven spacing inside, as in "9.5% - 10 % ", belong to the texts and
// must not be tidied.
TEST(Catalogue, ByteExactTexts) {
  struct Case {
    int property, value;
    const char* text;
  } cases[] = {{1, 1, "Vezelhout "},       {2, 20, "Goudbruin "},  {6, 29, "2.9-3.0 m "},
               {8, 4, "Moire "},           {9, 6, "Onregelmatige draad "},
               {14, 3, "Voorboren noodzakelijk "}, {18, 3, "3 "},  {20, 13, "1300 - 1400 "},
               {22, 1, "<- 1.0% "},        {23, 19, "9.5% - 10 % "}, {23, 20, "10 % -> "},
               {25, 9, "20000 -> "},       {30, 10, "10000 -> "}};
  for (const auto& c : cases) EXPECT_EQ(PropertyValueText(c.property, c.value), c.text);
  EXPECT_EQ(Property(22).Label, "Krimp  :Radiaal    :");
  EXPECT_EQ(Property(21).Label, "         -vers hout:");
  EXPECT_EQ(Property(14).Label, "Spijkeren,schroeven:");
}

TEST(Catalogue, SharedValueListsAreEqual) {
  const std::pair<int, int> pairs[] = {{2, 3}, {15, 17}, {20, 21}, {22, 23}, {28, 29}};
  for (auto [a, b] : pairs) {
    // Equal sizes come first, so that k is a valid index in both lists.
    ASSERT_EQ(Property(a).Values.size(), Property(b).Values.size());
    for (size_t k = 0; k < Property(a).Values.size(); ++k)
      EXPECT_EQ(Property(a).Values[k], Property(b).Values[k]);
  }
}

TEST(Catalogue, ValueLookupBothWays) {
  for (int i = 1; i <= PropertyCount; ++i) {
    const int n = static_cast<int>(Property(i).Values.size());
    for (int k = 1; k <= n; ++k) {
      const std::string text = PropertyValueText(i, k);
      EXPECT_EQ(PropertyValueNumber(i, text), k);
      // The text is also found without its closing space: "Vezelhout " and "Vezelhout" both give
      // 1. A second closing space is refused, see "Roodbruin  " below.
      EXPECT_EQ(PropertyValueNumber(i, text.substr(0, text.size() - 1)), k);
    }
    EXPECT_EQ(PropertyValueText(i, n + 1), "");
    EXPECT_EQ(PropertyValueText(i, 0), "");
    EXPECT_EQ(PropertyNumber(Property(i).Name), i);
  }
  EXPECT_EQ(PropertyValueNumber(2, "roodbruin"), 0);  // exact, case included
  EXPECT_EQ(PropertyValueNumber(2, "Roodbruin  "), 0);
  // The lookups answer 0 for a property number outside the catalogue, whereas Property itself ends
  // the program.
  EXPECT_EQ(PropertyValueNumber(31, "1"), 0);
  EXPECT_EQ(PropertyNumber("Kleur"), 0);
}

TEST(Catalogue, ApplicationGroupsAndBoxes) {
  // The counts add up to 64, one for each box.
  const int counts[ApplicationGroupCount] = {7, 8, 5, 6, 6, 8, 4, 6, 5, 9};
  std::set<int> boxes;
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    ASSERT_EQ(static_cast<int>(ApplicationGroup(g).Items.size()), counts[g - 1]);
    EXPECT_EQ(ApplicationGroupNumber(ApplicationGroup(g).Heading), g);
    for (int k = 1; k <= counts[g - 1]; ++k) {
      const int box = ApplicationBox(g, k);
      boxes.insert(box);
      EXPECT_EQ(ApplicationOfBox(box).Group, g);
      EXPECT_EQ(ApplicationOfBox(box).Item, k);
      EXPECT_EQ(ApplicationItemNumber(g, ApplicationItemText(g, k)), k);
    }
  }
  // 64 different numbers with 1 as the lowest and 64 as the highest: every box is used once and no
  // number is skipped.
  EXPECT_EQ(boxes.size(), 64u);
  EXPECT_EQ(*boxes.begin(), 1);
  EXPECT_EQ(*boxes.rbegin(), 64);
  EXPECT_EQ(ApplicationBox(1, 6), 6);  // "Trappen": bit 5 of group 1
  EXPECT_EQ(ApplicationItemText(1, 6), "Trappen");
  EXPECT_EQ(ApplicationOfBox(64).Group, 10);
  EXPECT_EQ(ApplicationOfBox(64).Item, 9);
  EXPECT_EQ(ApplicationItemText(10, 1), "Huishoudelijke artikel");
  EXPECT_EQ(ApplicationGroup(10).Items[0].SecondLine, "en speelgoed");
  EXPECT_EQ(ApplicationGroup(2).CommonHeading, "WONING- EN UTILITEITSBOUW:");
  EXPECT_EQ(ApplicationItemText(7, 3), "Silo's");
  // Box numbers just outside 1 to 64 give group 0 and do not halt.
  EXPECT_EQ(ApplicationOfBox(0).Group, 0);
  EXPECT_EQ(ApplicationOfBox(65).Group, 0);
  EXPECT_EQ(ApplicationItemNumber(1, "trappen"), 0);
}

TEST(Catalogue, MaskToText) {
  // Bit k - 1 stands for value k, and the text is cut at 20 characters: "Vezelhout " and
  // "Plaatmater" fill it exactly. Values are subtracted from the highest down, so for property 18
  // with its 5 values bit 5 (32) loses 16, 8, 4, 2 and 1 in turn and all five appear.
  struct Case {
    int property;
    PropertyMask mask;
    const char* text;
  } cases[] = {
      {1, (1u << 0) | (1u << 8), "Vezelhout Plaatmater"},
      {1, 0, ""},
      {1, 0x7FF, "Vezelhout Rondhout Z"},
      {18, 1u << 2, "3 "},
      {18, (1u << 1) | (1u << 2), "2 3 "},
      {18, 0x80000000u, ""},  // negative as a signed number: nothing subtracts
      {18, 1u << 5, "1 2 3 4 5 "},  // a bit above the count spills into lower values
  };
  for (const auto& c : cases) {
    // MaskToText gets only the mask; the property it speaks of is the one loaded last.
    LoadPropertyValues(c.property);
    EXPECT_EQ(MaskToText(c.mask), c.text) << c.property << " " << c.mask;
  }
}

TEST(Catalogue, LoadPropertyValuesKeepsHigherEntriesAndIgnoresBadNumbers) {
  LoadPropertyValues(6);
  ASSERT_EQ(ValueCount, 29);
  LoadPropertyValues(18);
  EXPECT_EQ(ValueCount, 5);
  EXPECT_EQ(PropertyValues[1], "1 ");
  // Property 18 overwrote entries 1 to 5 only, so entry 6 is still the sixth value of property 6.
  // Readers of PropertyValues must stop at ValueCount.
  EXPECT_EQ(PropertyValues[6], "0.6-0.7 m ");
  LoadPropertyValues(0);
  LoadPropertyValues(31);
  EXPECT_EQ(ValueCount, 5);
  EXPECT_EQ(PropertyValues[1], "1 ");
}

// A wrong property or group number is a fault of the program. It ends the
// way every fatal error does: through the shutdown, which closes the tables
// and so writes the cached index pages back.
class CatalogueFault : public DbTest {};

TEST_F(CatalogueFault, ANumberOutsideTheCatalogueEndsThroughTheShutdown) {
  const std::vector<std::pair<const char*, std::function<void()>>> faults = {
      {"property 0", [] { Property(0); }},
      {"property 31", [] { Property(PropertyCount + 1); }},
      {"group 11", [] { ApplicationGroup(ApplicationGroupCount + 1); }},
  };
  for (const auto& [what, fault] : faults) {
    // Each fault ends with a shutdown, so every round starts the engine and the tables afresh.
    Reset_Errors();
    InitEngine();
    int shutdowns = 0;
    OpenAllTables([&shutdowns] {
      ++shutdowns;
      CloseAllTables();
    });
    // Gives the index a key, so that there is a page to write back.
    Add(houtnaam, Species, MakeSpecies(7, "EIKEN"));
    EXPECT_THROW(fault(), ProgramHalt) << what;
    EXPECT_EQ(shutdowns, 1) << what;
    EXPECT_EQ(Engine_Error_Text(EngineError), "Array-kontrole fout") << what;
    // Reads the index file itself, apart from the table layer, to see what reached the disk.
    StoredFile index;
    StoredHeader header;
    ASSERT_EQ(index.Open("houtnaam.idx"), 0) << what;
    ASSERT_EQ(index.ReadHeader(header), 0) << what;
    EXPECT_NE(header.RootPage, 0) << what << ": the new key's page is on disk";
    CloseAllTables();
    // The next round adds the same species again and must find an empty database.
    for (const TableDef& t : WoodTables()) std::filesystem::remove(t.DataFile);
    for (const TableDef& t : WoodTables())
      for (const IndexDef& x : t.Indexes) std::filesystem::remove(x.FileName);
  }
}

}  // namespace
