// The editors of page 1: growth areas, other names with their countries,
// botanical names with their families.
#include "maint/handbook.h"

namespace {

using Names = Maintenance;

// Empty positions in the lists of page 1 show as full stops. n must not be negative: the cast
// would make it a huge length and std::string would throw.
std::string dots(int n) { return std::string(static_cast<size_t>(n), '.'); }
// A growth area line is 25 characters wide, so "Belgie", 6 letters, gets 19 stops. A name over 25
// characters would make the count negative.
std::string area(const std::string& name) { return name + dots(25 - static_cast<int>(name.size())); }

// Species 5, last in number order, with the growth areas given.
void add_last_species(const std::vector<int>& areas) {
  // Number 5 follows the species 1, 2 and 4 already in the table, so ModifyLastSpecies opens this
  // one.
  WithDatabase([areas] { AddSpecies(5, "Proef", areas); });
}

TEST_F(Names, SevenGrowthAreasScrollAndTheLastFiveStayInView) {
  add_last_species({1, 2, 3, 4, 5, 6, 7});
  // The first Enter goes from the number to the trade name, the second to the growth areas.
  ModifyLastSpecies().Keys({key::Enter, key::Enter})
      .Check([] {
        EXPECT_EQ(TextAt(2, 7, 25), area("Albanie")) << ScreenDump();
        EXPECT_EQ(TextAt(2, 11, 25), area("Engeland"));
      })
      .Keys({key::Down, key::Down, key::Down, key::Down, key::Down})
      .Check([] {
        // Five Downs bring the highlight to entry 6. The editor has five lines, rows 7 to 11, so
        // it now shows entries 2 to 6.
        EXPECT_EQ(TextAt(2, 7, 25), area("Belgie")) << ScreenDump();
        EXPECT_EQ(TextAt(2, 11, 25), area("Frankrijk"));
        EXPECT_EQ(AttrAt(2, 11), EditAttr);
      })
      .Keys({key::Down, key::Down, key::Down})
      .Check([] {
        // One Down reaches entry 7 and the view becomes entries 3 to 7. The other two find no
        // further entry and change nothing.
        EXPECT_EQ(TextAt(2, 7, 25), area("Canada")) << ScreenDump();
        EXPECT_EQ(TextAt(2, 11, 25), area("Gabon"));
        EXPECT_EQ(AttrAt(2, 11), EditAttr);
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
  int new_line;          // where the new country is highlighted
  std::string top_line;  // the first line shown
};
// GoogleTest finds this overload by argument type and prints the case's name in a failure message
// instead of its bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddCountry : public Maintenance, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddCountry, HighlightsTheNewEntry) {
  const AddCase c = GetParam();
  add_last_species(c.areas);
  ModifyLastSpecies().Keys({key::Enter, key::Enter}).Key(key::F4).Check([] {
    EXPECT_TRUE(ScreenContains("SELECTEER EEN LAND")) << ScreenDump();
  });
  for (int i = 0; i < c.downs; ++i) s_.Key(key::Down);
  s_.Key(key::Enter)
      .Check([c] {
        const int row = 6 + c.new_line;
        EXPECT_EQ(AttrAt(2, row), EditAttr) << ScreenDump();
        EXPECT_EQ(TextAt(2, 7, 25), area(c.top_line));
      })
      .Key(key::F4)
      .Key(key::Enter)  // the country chosen last, already listed: nothing changes
      .Key(key::Tab);
  StoreAndFinish();
  // One more than at the start, although Enter was pressed on a country twice: the second choice
  // must not count again.
  const size_t count = c.areas.size() + 1;
  WithDatabase([count] {
    // ReadSpecies fills the global Species that the lines below read. A failed ASSERT_TRUE returns
    // from the lambda, so an older record is never compared.
    ASSERT_TRUE(ReadSpecies(5));
    size_t n = 0;
    // InCountrySet adds 1 for a number in the set and 0 for another, so n ends as the size of the
    // stored set.
    for (int i = 1; i <= 155; ++i) n += InCountrySet(CountrySet(Species.GrowthAreas), i);
    EXPECT_EQ(n, count);
  });
}

INSTANTIATE_TEST_SUITE_P(Lists, AddCountry,
                         ::testing::Values(AddCase{"ThreeEntries", {1, 2, 3}, 3, 4, "Albanie"},
                                           AddCase{"EightEntries", {1, 2, 3, 4, 5, 6, 7, 8}, 8, 5, "Engeland"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Names, DeletingTheOnlyGrowthAreaLeavesFullStopsAndAnEmptySet) {
  // Country 4 is Duitsland, the name the question must show.
  add_last_species({4});
  ModifyLastSpecies().Keys({key::Enter, key::Enter})
      .Key(key::F6)
      .Check([] { EXPECT_NE(Row(11).find("Duitsland verwijderen (J/N)"), std::string::npos) << ScreenDump(); })
      .Type("J")
      .Check([] {
        // Row 11 is checked too: the question stood there and must have made way for the empty
        // line.
        for (int row = 7; row <= 11; ++row) EXPECT_EQ(TextAt(2, row, 25), dots(25)) << row;
      })
      .Key(key::F6)  // on a line of full stops: nothing
      .Key(key::Tab);
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(5));
    EXPECT_TRUE(CountrySetEmpty(CountrySet(Species.GrowthAreas)));
  });
}

struct QuestionCase {
  const char* name;
  int enters;  // from the number to the editor
  // Rows 11 and 19 are the last lines of their own editors; 14 lies below the other names, which
  // take rows 7 to 11.
  int row;
  // Without the " (J/N)", which the test appends.
  std::string question;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class DeleteQuestion : public Maintenance, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(DeleteQuestion, StandsOnItsRowAndNoKeepsEverything) {
  WithDatabase([] {
    // One link of either kind gives the editors for other names and botanical names an entry to
    // ask about. The growth area Duitsland is already in species 1.
    AddLink(1, LinkOtherName, 2);
    AddLink(1, LinkBotanical, 1);
  });
  const QuestionCase c = GetParam();
  s_.Key(key::Enter).Type("W").Key(key::Enter);
  // From the number, 2 Enters reach the growth areas, 3 the other names and 4 the botanical names.
  for (int i = 0; i < c.enters; ++i) s_.Key(key::Enter);
  s_.Key(key::F6)
      .Check([c] { EXPECT_NE(Row(c.row).find(c.question + " (J/N)"), std::string::npos) << ScreenDump(); })
      .Type("N")
      .Key(key::Tab);
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(1));
    EXPECT_TRUE(InCountrySet(CountrySet(Species.GrowthAreas), 4));
    // LinksOf writes a link as kind:name number, so "1:2" is other name 2 and "2:1" is botanical
    // name 1.
    EXPECT_EQ(LinksOf(1), (std::vector<std::string>{"1:2", "2:1"}));
  });
}

INSTANTIATE_TEST_SUITE_P(Editors, DeleteQuestion,
                         ::testing::Values(QuestionCase{"GrowthArea", 2, 11, "Duitsland verwijderen"},
                                           QuestionCase{"OtherName", 3, 14, "Eiche verwijderen"},
                                           QuestionCase{"Botanical", 4, 19, "Quercus robur verwijderen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Names, DeletingALinkWithYesRemovesOnlyThatLink) {
  // Species 1 and 2 share other name 2. A delete that looked at the name number alone would also
  // take the link of species 2.
  WithDatabase([] {
    AddLink(1, LinkOtherName, 1);
    AddLink(1, LinkOtherName, 2);
    AddLink(2, LinkOtherName, 2);
  });
  // The first Enter opens the species, the next three lead to the other names, and Down goes to
  // the second link, Eiche.
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Down, key::F6})
      .Type("J")
      .Check([] {
        EXPECT_EQ(TextAt(40, 7, 5), "Chene") << ScreenDump();
        EXPECT_EQ(TextAt(40, 8, 31), dots(31));
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    // The entry was abandoned with Esc and J, yet the link stays deleted: links are written at
    // once, not with the species record.
    EXPECT_EQ(LinksOf(1), std::vector<std::string>{"1:1"});
    EXPECT_EQ(LinksOf(2), std::vector<std::string>{"1:2"});
  });
}

TEST_F(Names, EscInTheFamilyListRemovesTheFamilyForEverySpeciesOfThatName) {
  // The family belongs to the botanical name and not to the link. Both species link to name 1, so
  // a change made under one must show under the other.
  WithDatabase([] {
    AddLink(1, LinkBotanical, 1);
    AddLink(2, LinkBotanical, 1);
  });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] { EXPECT_EQ(TextAt(37, 15, 8), "Fagaceae") << ScreenDump(); })
      .Key(key::F7)
      .Check([] { EXPECT_TRUE(ScreenContains("SELECTEER EEN FAMILIE")) << ScreenDump(); })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(TextAt(2, 15, 50), "Quercus robur" + dots(37)) << ScreenDump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Down)
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] { EXPECT_EQ(TextAt(2, 15, 50), "Quercus robur" + dots(37)) << ScreenDump(); })
      .Key(key::F7)
      .Key(key::Down)
      .Key(key::Enter)  // Meliaceae
      .Check([] { EXPECT_EQ(TextAt(37, 15, 9), "Meliaceae") << ScreenDump(); })
      .Keys({key::F4, key::Up, key::Enter})  // after the family list Enter still ends the name list
      .Check([] { EXPECT_EQ(TextAt(2, 16, 15), "Khaya ivorensis") << ScreenDump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    // Index 2 of Botanie is searched by number, right-aligned in 5 positions.
    TableSearch(Botanie, 2, NumStr(1, 5));
    ASSERT_TRUE(Found);
    // Family 2 is Meliaceae, chosen under species 2. It is stored although that entry was
    // abandoned too. The unary plus hands EXPECT_EQ a plain value instead of the record field.
    EXPECT_EQ(+Botanical.FamilyNumber, 2);
    EXPECT_EQ(LinksOf(2), (std::vector<std::string>{"2:1", "2:2"}));
  });
}

// Whatever the F2 search wrote on the hint line is gone when it ends: the
// list painters write their hints only where they stand.
TEST_F(Names, TheCountryListsSearchLeavesNoRemnantOnItsHintLine) {
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::F4, key::F2})
      .Type("Gab")
      .Check([] {
        // The search text shows in capitals. "Zoek :  " takes 8 positions and GAB with its 14
        // spaces 17, together the 25 between the frame characters.
        EXPECT_TRUE(ScreenContains("\xBA" "Zoek :  GAB" + std::string(14, ' ') + "\xBA")) << ScreenDump();
      })
      .Key(key::Enter)
      .Check([] {
        // This hint is also 25 characters, so it must cover the search text completely. The
        // literal is split after \xBA because the E of Enter is a hexadecimal digit and would be
        // read as part of the escape.
        EXPECT_TRUE(ScreenContains("\xBA" "Enter=Selecteer F2=Zoeken" "\xBA")) << ScreenDump();
        // The comparison minds capitals: the country itself shows as Gabon, so a GAB can come from
        // nothing but the search.
        EXPECT_FALSE(ScreenContains("GAB")) << ScreenDump();
      })
      .Keys({key::Esc, key::Esc})
      .Type("J")
      .Key(key::Esc);
  Finish();
}

// The family stands under "Familie" of the heading when it fits; a longer one
// moves left rather than losing its end.
TEST_F(Names, FamilyNamesAreShownWholeOnTheBotanicalLines) {
  // With the 20 letters of family 4 this fills the 50 positions of a botanical line exactly.
  const std::string longest(30, 'B');
  WithDatabase([longest] {
    AddFamily(3, "Dipterocarpaceae");
    AddFamily(4, "Zzzzzzzzzzzzzzzzzzzz");
    AddBotanical(3, "Shorea spp", 3);
    AddBotanical(4, longest, 4);
    AddSpecies(5, "Proef");
    AddLink(5, LinkBotanical, 1);
    AddLink(5, LinkBotanical, 3);
    AddLink(5, LinkBotanical, 4);
  });
  ModifyLastSpecies()
      .Check([longest] {
        // The family normally starts 35 positions into the line: 13 letters and 22 stops, then 8
        // letters and 7 stops, makes 50.
        EXPECT_EQ(TextAt(2, 15, 50), "Quercus robur" + dots(22) + "Fagaceae" + dots(7)) << ScreenDump();
        // Dipterocarpaceae has 16 letters where 15 fit, so it starts one position earlier, after
        // 10 letters and 24 stops.
        EXPECT_EQ(TextAt(2, 16, 50), "Shorea spp" + dots(24) + "Dipterocarpaceae");
        EXPECT_EQ(TextAt(2, 17, 50), longest + "Zzzzzzzzzzzzzzzzzzzz");
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, TheCountriesOfAnOtherNameKeepTheirHintsAfterASearch) {
  WithDatabase([] { AddLink(1, LinkOtherName, 1, {9}); });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::F7, key::F2})
      .Type("Gab")
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(ScreenContains("SELECTEER LANDEN")) << ScreenDump();
        // ZEnter would be the first letter of Zoek left standing in front of the hint.
        EXPECT_FALSE(ScreenContains("ZEnter")) << ScreenDump();
        EXPECT_FALSE(ScreenContains("GAB")) << ScreenDump();
      })
      .Key(key::Esc)
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, MarksOfAnOtherNamesCountriesAreKeptAfterEscAndShownAgain) {
  WithDatabase([] { AddLink(1, LinkOtherName, 1, {9}); });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::F7})
      .Check([] {
        EXPECT_TRUE(ScreenContains("SELECTEER LANDEN")) << ScreenDump();
        // Two spaces mean not marked, \x10 and a space marked. Country n stands on row 4 + n here,
        // so Italie, number 9 and stored with the link, is on row 13.
        EXPECT_EQ(TextAt(11, 5, 9), "  Albanie");
        EXPECT_EQ(TextAt(11, 13, 8), "\x10 Italie");
      })
      .Keys({key::Enter, key::Enter})  // Albanie and Belgie, the cursor moving down
      .Check([] {
        EXPECT_EQ(TextAt(11, 5, 9), "\x10 Albanie") << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 8), "\x10 Belgie");
        EXPECT_EQ(AttrAt(11, 7), 0x70) << "the highlight on the third country";
      })
      .Key(key::Esc)
      .Key(key::F7)
      .Check([] {
        EXPECT_EQ(TextAt(11, 5, 9), "\x10 Albanie") << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 8), "\x10 Belgie");
      })
      .Key(key::F10)
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    // The key is the species number in 5 positions, the link kind in 1 and the name number in 5:
    // species 1, kind 1, name 1.
    TableSearch(houtland, 1, "    11    1");
    ASSERT_TRUE(Found);
    // Country 9 was there before and 1 and 2 were marked in the list. They remain although the
    // species entry was abandoned.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(InCountrySet(CountrySet(NameLink.Countries), n), n == 1 || n == 2 || n == 9) << n;
    // Selected is kept in the country records themselves. A mark left behind there would outlive
    // the list, so the whole table is walked.
    for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) EXPECT_FALSE(Country.Selected) << Country.Name.Str();
  });
}

TEST_F(Names, EmptyListsShowFullStopsWithTheFirstOtherNameLineHighlighted) {
  ModifySpecies()
      .Key(key::Down)
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] {
        for (int row = 7; row <= 11; ++row) EXPECT_EQ(TextAt(40, row, 31), dots(31)) << row;
        // The other names editor highlights its first line even when it is empty; the botanical
        // editor, checked below, does not.
        EXPECT_EQ(AttrAt(40, 7), EditAttr) << ScreenDump();
      })
      .Key(key::Enter)
      .Check([] {
        for (int row = 15; row <= 19; ++row) EXPECT_EQ(TextAt(2, row, 50), dots(50)) << row;
        EXPECT_EQ(AttrAt(2, 15), FieldAttr) << "the empty botanical line is not highlighted";
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Names, UpAndDownStepThroughTheLinksAndScrollThem) {
  WithDatabase([] {
    // Names 8 to 10 get no link, so the list must end at Naam 7 although the table goes on.
    for (int16_t n = 4; n <= 10; ++n) AddOtherName(n, "Naam " + std::to_string(n));
    for (int16_t n = 1; n <= 7; ++n) AddLink(1, LinkOtherName, n);
  });
  ModifySpecies().Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Up});
  for (int i = 0; i < 6; ++i) s_.Key(key::Down);
  s_.Check([] {
     // Six Downs lead from link 1 to link 7. Five lines then show links 3 to 7, with Mahonie,
     // other name 3, on top.
     EXPECT_EQ(TextAt(40, 7, 7), "Mahonie") << ScreenDump();
     EXPECT_EQ(TextAt(40, 11, 6), "Naam 7");
     EXPECT_EQ(AttrAt(40, 11), EditAttr);
   })
      .Key(key::Down)  // at the last link: nothing
      .Check([] { EXPECT_EQ(TextAt(40, 11, 6), "Naam 7") << ScreenDump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

}  // namespace
