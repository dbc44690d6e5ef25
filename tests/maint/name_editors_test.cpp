// The editors of page 1: growth areas, other names with their countries,
// botanical names with their families.
#include "maint/handbook.h"

namespace {

using Names = Maintenance;

std::string Dots(int n) { return std::string(static_cast<size_t>(n), '.'); }
std::string Area(const std::string& name) { return name + Dots(25 - static_cast<int>(name.size())); }

// Species 5, last in number order, with the growth areas given.
void Add_Last_Species(const std::vector<int>& areas) {
  With_Database([areas] { Add_Species(5, "Proef", areas); });
}

TEST_F(Names, SevenGrowthAreasScrollAndTheLastFiveStayInView) {
  Add_Last_Species({1, 2, 3, 4, 5, 6, 7});
  ModifyLastSpecies().Keys({key::Enter, key::Enter})
      .Check([] {
        EXPECT_EQ(Text_At(2, 7, 25), Area("Albanie")) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 11, 25), Area("Engeland"));
      })
      .Keys({key::Down, key::Down, key::Down, key::Down, key::Down})
      .Check([] {
        EXPECT_EQ(Text_At(2, 7, 25), Area("Belgie")) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 11, 25), Area("Frankrijk"));
        EXPECT_EQ(Attr_At(2, 11), Edit_Attr);
      })
      .Keys({key::Down, key::Down, key::Down})
      .Check([] {
        EXPECT_EQ(Text_At(2, 7, 25), Area("Canada")) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 11, 25), Area("Gabon"));
        EXPECT_EQ(Attr_At(2, 11), Edit_Attr);
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

struct AddCase {
  const char* name;
  std::vector<int> areas;
  int downs;            // in the country list, from Albanie
  int newLine;          // where the new country is highlighted
  std::string topLine;  // the first line shown
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddCountry : public Maintenance, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddCountry, HighlightsTheNewEntry) {
  const AddCase c = GetParam();
  Add_Last_Species(c.areas);
  ModifyLastSpecies().Keys({key::Enter, key::Enter}).Key(key::F4).Check([] {
    EXPECT_TRUE(Screen_Contains("SELECTEER EEN LAND")) << Screen_Dump();
  });
  for (int i = 0; i < c.downs; ++i) s.Key(key::Down);
  s.Key(key::Enter)
      .Check([c] {
        const int row = 6 + c.newLine;
        EXPECT_EQ(Attr_At(2, row), Edit_Attr) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 7, 25), Area(c.topLine));
      })
      .Key(key::F4)
      .Key(key::Enter)  // the country chosen last, already listed: nothing changes
      .Key(key::Tab);
  StoreAndFinish();
  const size_t count = c.areas.size() + 1;
  With_Database([count] {
    ASSERT_TRUE(Read_Species(5));
    size_t n = 0;
    for (int i = 1; i <= 155; ++i) n += InCountrySet(CountrySet(Species.GrowthAreas), i);
    EXPECT_EQ(n, count);
  });
}

INSTANTIATE_TEST_SUITE_P(Lists, AddCountry,
                         ::testing::Values(AddCase{"ThreeEntries", {1, 2, 3}, 3, 4, "Albanie"},
                                           AddCase{"EightEntries", {1, 2, 3, 4, 5, 6, 7, 8}, 8, 5, "Engeland"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Names, DeletingTheOnlyGrowthAreaLeavesFullStopsAndAnEmptySet) {
  Add_Last_Species({4});
  ModifyLastSpecies().Keys({key::Enter, key::Enter})
      .Key(key::F6)
      .Check([] { EXPECT_NE(Row(11).find("Duitsland verwijderen (J/N)"), std::string::npos) << Screen_Dump(); })
      .Type("J")
      .Check([] {
        for (int row = 7; row <= 11; ++row) EXPECT_EQ(Text_At(2, row, 25), Dots(25)) << row;
      })
      .Key(key::F6)  // on a line of full stops: nothing
      .Key(key::Tab);
  StoreAndFinish();
  With_Database([] {
    ASSERT_TRUE(Read_Species(5));
    EXPECT_TRUE(CountrySetEmpty(CountrySet(Species.GrowthAreas)));
  });
}

struct QuestionCase {
  const char* name;
  int enters;  // from the number to the editor
  int row;
  std::string question;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class DeleteQuestion : public Maintenance, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(DeleteQuestion, StandsOnItsRowAndNoKeepsEverything) {
  With_Database([] {
    Add_Link(1, LinkOtherName, 2);
    Add_Link(1, LinkBotanical, 1);
  });
  const QuestionCase c = GetParam();
  s.Key(key::Enter).Type("W").Key(key::Enter);
  for (int i = 0; i < c.enters; ++i) s.Key(key::Enter);
  s.Key(key::F6)
      .Check([c] { EXPECT_NE(Row(c.row).find(c.question + " (J/N)"), std::string::npos) << Screen_Dump(); })
      .Type("N")
      .Key(key::Tab);
  StoreAndFinish();
  With_Database([] {
    ASSERT_TRUE(Read_Species(1));
    EXPECT_TRUE(InCountrySet(CountrySet(Species.GrowthAreas), 4));
    EXPECT_EQ(Links_Of(1), (std::vector<std::string>{"1:2", "2:1"}));
  });
}

INSTANTIATE_TEST_SUITE_P(Editors, DeleteQuestion,
                         ::testing::Values(QuestionCase{"GrowthArea", 2, 11, "Duitsland verwijderen"},
                                           QuestionCase{"OtherName", 3, 14, "Eiche verwijderen"},
                                           QuestionCase{"Botanical", 4, 19, "Quercus robur verwijderen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Names, DeletingALinkWithYesRemovesOnlyThatLink) {
  With_Database([] {
    Add_Link(1, LinkOtherName, 1);
    Add_Link(1, LinkOtherName, 2);
    Add_Link(2, LinkOtherName, 2);
  });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Down, key::F6})
      .Type("J")
      .Check([] {
        EXPECT_EQ(Text_At(40, 7, 5), "Chene") << Screen_Dump();
        EXPECT_EQ(Text_At(40, 8, 31), Dots(31));
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  With_Database([] {
    EXPECT_EQ(Links_Of(1), std::vector<std::string>{"1:1"});
    EXPECT_EQ(Links_Of(2), std::vector<std::string>{"1:2"});
  });
}

TEST_F(Names, EscInTheFamilyListRemovesTheFamilyForEverySpeciesOfThatName) {
  With_Database([] {
    Add_Link(1, LinkBotanical, 1);
    Add_Link(2, LinkBotanical, 1);
  });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] { EXPECT_EQ(Text_At(37, 15, 8), "Fagaceae") << Screen_Dump(); })
      .Key(key::F7)
      .Check([] { EXPECT_TRUE(Screen_Contains("SELECTEER EEN FAMILIE")) << Screen_Dump(); })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(Text_At(2, 15, 50), "Quercus robur" + Dots(37)) << Screen_Dump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Down)
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] { EXPECT_EQ(Text_At(2, 15, 50), "Quercus robur" + Dots(37)) << Screen_Dump(); })
      .Key(key::F7)
      .Key(key::Down)
      .Key(key::Enter)  // Meliaceae
      .Check([] { EXPECT_EQ(Text_At(37, 15, 9), "Meliaceae") << Screen_Dump(); })
      .Keys({key::F4, key::Up, key::Enter})  // after the family list Enter still ends the name list
      .Check([] { EXPECT_EQ(Text_At(2, 16, 15), "Khaya ivorensis") << Screen_Dump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  With_Database([] {
    TableSearch(Botanie, 2, NumStr(1, 5));
    ASSERT_TRUE(Found);
    EXPECT_EQ(+Botanical.FamilyNumber, 2);
    EXPECT_EQ(Links_Of(2), (std::vector<std::string>{"2:1", "2:2"}));
  });
}

// Whatever the F2 search wrote on the hint line is gone when it ends: the
// list painters write their hints only where they stand.
TEST_F(Names, TheCountryListsSearchLeavesNoRemnantOnItsHintLine) {
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::F4, key::F2})
      .Type("Gab")
      .Check([] {
        EXPECT_TRUE(Screen_Contains("\xBA" "Zoek :  GAB" + std::string(14, ' ') + "\xBA")) << Screen_Dump();
      })
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(Screen_Contains("\xBA" "Enter=Selecteer F2=Zoeken" "\xBA")) << Screen_Dump();
        EXPECT_FALSE(Screen_Contains("GAB")) << Screen_Dump();
      })
      .Keys({key::Esc, key::Esc})
      .Type("J")
      .Key(key::Esc);
  Finish();
}

// The family stands under "Familie" of the heading when it fits; a longer one
// moves left rather than losing its end.
TEST_F(Names, FamilyNamesAreShownWholeOnTheBotanicalLines) {
  const std::string longest(30, 'B');
  With_Database([longest] {
    Add_Family(3, "Dipterocarpaceae");
    Add_Family(4, "Zzzzzzzzzzzzzzzzzzzz");
    Add_Botanical(3, "Shorea spp", 3);
    Add_Botanical(4, longest, 4);
    Add_Species(5, "Proef");
    Add_Link(5, LinkBotanical, 1);
    Add_Link(5, LinkBotanical, 3);
    Add_Link(5, LinkBotanical, 4);
  });
  ModifyLastSpecies()
      .Check([longest] {
        EXPECT_EQ(Text_At(2, 15, 50), "Quercus robur" + Dots(22) + "Fagaceae" + Dots(7)) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 16, 50), "Shorea spp" + Dots(24) + "Dipterocarpaceae");
        EXPECT_EQ(Text_At(2, 17, 50), longest + "Zzzzzzzzzzzzzzzzzzzz");
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, TheCountriesOfAnOtherNameKeepTheirHintsAfterASearch) {
  With_Database([] { Add_Link(1, LinkOtherName, 1, {9}); });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::F7, key::F2})
      .Type("Gab")
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(Screen_Contains("SELECTEER LANDEN")) << Screen_Dump();
        EXPECT_FALSE(Screen_Contains("ZEnter")) << Screen_Dump();
        EXPECT_FALSE(Screen_Contains("GAB")) << Screen_Dump();
      })
      .Key(key::Esc)
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, MarksOfAnOtherNamesCountriesAreKeptAfterEscAndShownAgain) {
  With_Database([] { Add_Link(1, LinkOtherName, 1, {9}); });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::F7})
      .Check([] {
        EXPECT_TRUE(Screen_Contains("SELECTEER LANDEN")) << Screen_Dump();
        EXPECT_EQ(Text_At(11, 5, 9), "  Albanie");
        EXPECT_EQ(Text_At(11, 13, 8), "\x10 Italie");
      })
      .Keys({key::Enter, key::Enter})  // Albanie and Belgie, the cursor moving down
      .Check([] {
        EXPECT_EQ(Text_At(11, 5, 9), "\x10 Albanie") << Screen_Dump();
        EXPECT_EQ(Text_At(11, 6, 8), "\x10 Belgie");
        EXPECT_EQ(Attr_At(11, 7), 0x70) << "the highlight on the third country";
      })
      .Key(key::Esc)
      .Key(key::F7)
      .Check([] {
        EXPECT_EQ(Text_At(11, 5, 9), "\x10 Albanie") << Screen_Dump();
        EXPECT_EQ(Text_At(11, 6, 8), "\x10 Belgie");
      })
      .Key(key::F10)
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  With_Database([] {
    TableSearch(houtland, 1, "    11    1");
    ASSERT_TRUE(Found);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(InCountrySet(CountrySet(NameLink.Countries), n), n == 1 || n == 2 || n == 9) << n;
    for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) EXPECT_FALSE(Country.Selected) << Country.Name.Str();
  });
}

TEST_F(Names, EmptyListsShowFullStopsWithTheFirstOtherNameLineHighlighted) {
  ModifySpecies()
      .Key(key::Down)
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] {
        for (int row = 7; row <= 11; ++row) EXPECT_EQ(Text_At(40, row, 31), Dots(31)) << row;
        EXPECT_EQ(Attr_At(40, 7), Edit_Attr) << Screen_Dump();
      })
      .Key(key::Enter)
      .Check([] {
        for (int row = 15; row <= 19; ++row) EXPECT_EQ(Text_At(2, row, 50), Dots(50)) << row;
        EXPECT_EQ(Attr_At(2, 15), Field_Attr) << "the empty botanical line is not highlighted";
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, UpAndDownStepThroughTheLinksAndScrollThem) {
  With_Database([] {
    for (int16_t n = 4; n <= 10; ++n) Add_Other_Name(n, "Naam " + std::to_string(n));
    for (int16_t n = 1; n <= 7; ++n) Add_Link(1, LinkOtherName, n);
  });
  ModifySpecies().Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Up});
  for (int i = 0; i < 6; ++i) s.Key(key::Down);
  s.Check([] {
     EXPECT_EQ(Text_At(40, 7, 7), "Mahonie") << Screen_Dump();
     EXPECT_EQ(Text_At(40, 11, 6), "Naam 7");
     EXPECT_EQ(Attr_At(40, 11), Edit_Attr);
   })
      .Key(key::Down)  // at the last link: nothing
      .Check([] { EXPECT_EQ(Text_At(40, 11, 6), "Naam 7") << Screen_Dump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

}  // namespace
