// The species form: the number offered, its pages, the way between them, the
// boxes and the end questions.
#include "maint/handbook.h"

namespace {

using Form = Maintenance;

// True when the field at x, y has the colour of the field being edited.
bool Current(int x, int y) { return AttrAt(x, y) == EditAttr; }

// Species 1, 2 and 4 leave 3 free. With 3 and 5 added, 1 to 5 are taken and 6 is the next.
struct FreeNumberCase {
  std::vector<int> extra;  // species added to 1, 2 and 4
  std::string offered;
};

class FreeNumber : public Maintenance, public ::testing::WithParamInterface<FreeNumberCase> {};

TEST_P(FreeNumber, NewSpeciesGetsTheSmallestFreeNumberAndEscStoresNothing) {
  WithDatabase([] {
    // The lambda captures nothing, which works because GetParam is a static member.
    for (int n : GetParam().extra) AddSpecies(n, "Extra");
  });
  const std::string offered = GetParam().offered;
  NewSpecies()
      .Check([offered] {
        // The number field is 5 wide; positions after the number show the fill character.
        EXPECT_EQ(TextAt(18, 3, 5), offered + std::string(5 - offered.size(), Fill)) << ScreenDump();
        EXPECT_TRUE(ScreenContains("Handelsnaam :"));
        EXPECT_TRUE(ScreenContains("Esc = Afbreken"));
      })
      .Key(key::Esc)
      .Check([] { EXPECT_NE(Row(24).find("Invoer afbreken ? (J/N)"), std::string::npos) << ScreenDump(); })
      .Type("J");
  Finish();
  // The three species at the start plus those added, so 3 or 5. The abandoned entry must not add
  // one.
  const int live = 3 + static_cast<int>(GetParam().extra.size());
  WithDatabase([live] { EXPECT_EQ(LiveRecords(houtnaam), live); });
}

INSTANTIATE_TEST_SUITE_P(Numbers, FreeNumber,
                         ::testing::Values(FreeNumberCase{{}, "3"}, FreeNumberCase{{3, 5}, "6"}));

TEST_F(Form, TheNumberFieldTakesDigitsOnly) {
  // The cursor starts behind the offered 3, so 5 and 3 make 353. The letters and the full stop are
  // ignored and leave no gap.
  NewSpecies()
      .Type("53ee.")
      .Check([] { EXPECT_EQ(TextAt(18, 3, 5), "353" + std::string(2, Fill)) << ScreenDump(); })
      .Key(key::Esc)
      .Type("J");
  Finish();
}

TEST_F(Form, TheFormHasAHelpTextOfItsOwn) {
  // The help number is global. The form sets its own and has to put the old one back when it ends.
  NewSpecies()
      .Check([] { EXPECT_EQ(Help_Context, 14); })
      .Key(key::Esc)
      .Type("J")
      .Check([] { EXPECT_EQ(Help_Context, 1) << "the menu's own number again"; });
  Finish();
}

TEST_F(Form, AbandonedNewSpeciesLeavesNoLinkAndNoRecord) {
  NewSpecies()
      .Keys({key::Enter, key::Enter, key::Enter})  // trade name, growth areas, other names
      .Key(key::F4)
      .Check([] { EXPECT_TRUE(ScreenContains("SELECTEER ANDERE NAMEM")) << ScreenDump(); })
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(TextAt(40, 7, 5), "Chene") << ScreenDump(); })
      .Key(key::Enter)  // botanical names
      .Key(key::F4)
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(TextAt(2, 15, 15), "Khaya ivorensis") << ScreenDump(); })
      .Key(key::Esc)
      .Type("J");
  Finish();
  WithDatabase([] {
    // Both choices wrote a link for number 3 at once. Without their removal, a later species 3
    // would inherit names it was never given.
    EXPECT_TRUE(LinksOf(3).empty());
    EXPECT_FALSE(ReadSpecies(3));
  });
}

TEST_F(Form, ConfirmedNewSpeciesIsStoredWithItsLinks) {
  NewSpecies()
      .Key(key::Enter)
      .Type("Teak")
      .Keys({key::Enter, key::Enter, key::F4, key::Enter})  // growth areas, other names: Chene
      .Key(key::F10)
      .Check([] { EXPECT_NE(Row(24).find("Invoer korrekt ? (J/N)"), std::string::npos) << ScreenDump(); })
      .Type("J");
  Finish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(3));
    EXPECT_EQ(Species.TradeName.Str(), "Teak");
    // The link made before F10 remains, now with a species record to belong to.
    EXPECT_EQ(LinksOf(3), std::vector<std::string>{"1:1"});
  });
}

TEST_F(Form, TabOnPageFourShowsPageOneWithTheFieldsKept) {
  // Four Tabs go round the form: pages 2, 3 and 4, and back to page 1. The heading of page 2
  // repeats number and trade name from page 1.
  NewSpecies()
      .Key(key::Enter)
      .Type("Teak")
      .Key(key::Tab)
      .Check([] {
        EXPECT_TRUE(ScreenContains("Aanvoervormen      :")) << ScreenDump();
        EXPECT_TRUE(ScreenContains("Uniek nummer :     3     Handelsnaam : Teak"));
      })
      .Key(key::Tab)  // ends the picker of property 1, then the page
      .Check([] { EXPECT_TRUE(ScreenContains("WONING- EN UTILITEITSBOUW:")) << ScreenDump(); })
      .Key(key::Tab)
      .Check([] { EXPECT_TRUE(ScreenContains("WATERBOUW")) << ScreenDump(); })
      .Key(key::Tab)
      .Check([] {
        EXPECT_TRUE(ScreenContains("Groeigebieden :")) << ScreenDump();
        // The name typed before the round is still in its field, followed by fill characters.
        EXPECT_EQ(TextAt(45, 3, 5), std::string("Teak") + Fill);
        EXPECT_TRUE(Current(18, 3)) << "editing starts again on the number";
      })
      .Key(key::Esc)
      .Type("J");
  Finish();
}

TEST_F(Form, EnterLeadsFromTheTradeNameThroughTheThreeEditorsToPageTwo) {
  // The hint line tells which editor is active: the growth areas have no F7, the other names offer
  // countries and the botanical names a family.
  NewSpecies()
      .Keys({key::Enter, key::Enter})
      .Check([] { EXPECT_TRUE(ScreenContains("F4=Toevoegen  F6=Verwijderen  <-,->,F10=Korrekt")) << ScreenDump(); })
      .Key(key::Enter)
      .Check([] { EXPECT_TRUE(ScreenContains("F7=Landen selecteren")) << ScreenDump(); })
      .Key(key::Enter)
      .Check([] { EXPECT_TRUE(ScreenContains("F7=Familie selecteren")) << ScreenDump(); })
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(ScreenContains("Gebruik de spatiebalk om in de windows te selecteren")) << ScreenDump();
        EXPECT_TRUE(ScreenContains("Vezelhout")) << "the picker of property 1 is open";
      })
      .Key(key::Esc)
      .Type("J");
  Finish();
}

TEST_F(Form, LeftInTheGrowthAreasReturnsToTheTradeName) {
  NewSpecies()
      .Keys({key::Enter, key::Enter, key::Left})
      .Check([] {
        EXPECT_TRUE(Current(45, 3)) << ScreenDump();
        // The editor's hint must go when Left leaves it, since F4 does nothing for the trade name.
        EXPECT_FALSE(ScreenContains("F4=Toevoegen"));
      })
      .Key(key::Esc)
      .Type("J");
  Finish();
}

class TabFromEditor : public Maintenance, public ::testing::WithParamInterface<int> {};

TEST_P(TabFromEditor, GoesToPageTwo) {
  NewSpecies().Key(key::Enter);
  // The Enter above goes to the trade name. One more reaches the growth areas, two the other names
  // and three the botanical names.
  for (int i = 0; i < GetParam(); ++i) s_.Key(key::Enter);
  s_.Key(key::Tab)
      .Check([] { EXPECT_TRUE(ScreenContains("Aanvoervormen      :")) << ScreenDump(); })
      .Key(key::Esc)
      .Type("J");
  Finish();
}

INSTANTIATE_TEST_SUITE_P(Editors, TabFromEditor, ::testing::Values(1, 2, 3));

TEST_F(Form, PropertyMasksShowAsTexts) {
  WithDatabase([] {
    // Reads the whole record first, so that the update below changes these two masks and keeps the
    // other fields.
    ReadSpecies(1);
    // Bit n stands for choice n + 1 in the picker, so bits 0 and 8 are the first and ninth choice
    // and the mask is 257.
    Species.Properties[0] = 1u | (1u << 8);  // Vezelhout, Plaatmateriaal
    Species.Properties[17] = 1u << 2;        // durability 3
    TableUpdate(houtnaam);
  });
  ModifySpecies()
      .Key(key::Enter)
      .Key(key::Tab)
      .Check([] {
        EXPECT_EQ(TextAt(21, 5, 20), std::string("Vezelhout Plaatmate ")) << "19 of the 20 characters fit";
        EXPECT_EQ(TextAt(61, 7, 3), std::string("3 ") + Fill);
        EXPECT_EQ(TextAt(21, 6, 1), std::string(1, '\xDA')) << "the picker of property 1 opens below it";
        EXPECT_EQ(TextAt(61, 8, 2), std::string(2, Fill)) << "an empty mask";
      })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Form, PickerValuesChangeTheMaskAndEscInThePickerKeepsIt) {
  // Enter in a picker keeps its ticks and opens the next one. Esc drops the ticks of the open
  // picker and asks whether to break off; N then goes on with the form.
  ModifySpecies()
      .Key(key::Enter)
      .Key(key::Tab)
      .Keys({key::Space, key::Down, key::Space, key::Enter})  // property 1: Vezelhout, Rondhout
      .Check([] { EXPECT_EQ(TextAt(21, 5, 19), std::string("Vezelhout Rondhout ")) << ScreenDump(); })
      .Keys({key::Space, key::Esc})  // property 2: ticked, then dropped
      .Check([] { EXPECT_NE(Row(24).find("Invoer afbreken ?"), std::string::npos) << ScreenDump(); })
      .Type("N");
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(1));
    // Vezelhout is bit 0 and Rondhout bit 1, which makes 1 + 2 = 3.
    EXPECT_EQ(+Species.Properties[0], 3u);
    EXPECT_EQ(+Species.Properties[1], 0u);
  });
}

// Page 3 is reached with Tab from the number and Tab from the first picker.
TEST_F(Form, EnterTicksAndUnticksABoxAndALetterCountsAsUnticked) {
  ModifySpecies()
      .Key(key::Enter)
      .Keys({key::Tab, key::Tab})
      .Check([] { EXPECT_TRUE(Current(3, 6)) << ScreenDump(); })
      .Key(key::Enter)
      .Check([] {
        // A ticked box holds character 0x10, an unticked one a space.
        EXPECT_EQ(CharAt(3, 6), 0x10) << ScreenDump();
        EXPECT_TRUE(Current(3, 7)) << "Enter moves down";
      })
      .Keys({key::Up, key::Enter})
      .Check([] { EXPECT_EQ(CharAt(3, 6), ' ') << ScreenDump(); })
      .Type("x")  // box 2, Dekvloeren
      .Keys({key::Down, key::Down, key::Down, key::Down, key::Enter})  // box 6, Trappen
      .Check([] { EXPECT_EQ(CharAt(3, 11), 0x10) << ScreenDump(); })
      .Key(key::Tab)
      .Keys({key::End})
      .Key(key::Up)  // box 64 of group 10, Diversen: field 32 from field 1 by Up
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(CharAt(54, 15), 0x10) << ScreenDump(); });
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(1));
    // Box 6 is bit 5, which is 32. The x in box 2 would have added 2.
    EXPECT_EQ(+Species.Applications[0], 32u) << "only Trappen; the box with a letter is not ticked";
    // The index counts from 0, so group 10 is element 9; 256 is bit 8, the ninth box of the group.
    EXPECT_EQ(+Species.Applications[9], 256u);
    for (int g = 1; g < 9; ++g) EXPECT_EQ(+Species.Applications[g], 0u) << g;
  });
}

TEST_F(Form, LeftAndRightJumpBetweenTheColumnsOfBoxes) {
  // The boxes follow each other row by row: from (3, 6) Right goes to (43, 6), and from there to
  // the start of row 7. Left goes the same way back.
  ModifySpecies()
      .Key(key::Enter)
      .Keys({key::Tab, key::Tab, key::Right})
      .Check([] { EXPECT_TRUE(Current(43, 6)) << ScreenDump(); })
      .Key(key::Right)
      .Check([] { EXPECT_TRUE(Current(3, 7)) << ScreenDump(); })
      .Key(key::Left)
      .Check([] { EXPECT_TRUE(Current(43, 6)) << ScreenDump(); })
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

TEST_F(Form, DownToTheLastBoxOfPageFourAsksWhetherTheEntryIsCorrect) {
  ModifySpecies().Key(key::Enter).Keys({key::Tab, key::Tab, key::Tab});
  // Page 4 has 32 boxes: 31 Downs reach the last and the 32nd leaves it, which ends the form as
  // F10 does.
  for (int i = 0; i < 32; ++i) s_.Key(key::Down);
  s_.Check([] { EXPECT_NE(Row(24).find("Invoer korrekt ? (J/N)"), std::string::npos) << ScreenDump(); })
      .Type("N")
      .Key(key::Esc)
      .Type("J")
      .Key(key::Esc);
  Finish();
}

}  // namespace
