// Wijzigen and Verwijderen: the species lists and what they write.
#include "maint/handbook.h"

namespace {

using Commands = Maintenance;

// List line r of the species lists (window 26,5 - 55,24).
std::string list_line(int r) { return TextAt(27, 7 + r, 28); }
// The number is right-aligned in 6 positions, then two spaces and a name of 20: the 28 characters
// list_line reads.
std::string species_line(int n, const std::string& name) {
  return NumStr(n, 6) + "  " + PadRight(name, 20);
}

TEST_F(Commands, DeleteAsksAndNoKeepsYesDeletesTheSpeciesWithItsLinks) {
  // Species 2 has a link of both kinds, so the delete must clear both. The link of species 1 must
  // survive.
  WithDatabase([] {
    AddLink(1, LinkOtherName, 1);
    AddLink(2, LinkOtherName, 3);
    AddLink(2, LinkBotanical, 2);
  });
  DeleteSpecies()
      .Check([] {
        EXPECT_TRUE(ScreenContains("VERWIJDEREN HOUTSOORT")) << ScreenDump();
        EXPECT_EQ(list_line(1), species_line(1, "Eiken"));
      })
      .Keys({key::Down, key::Enter})
      .Check([] { EXPECT_NE(Row(22).find("Houtsoort  Mahonie  verwijderen (J/N)"), std::string::npos) << ScreenDump(); })
      .Key(key::Enter)  // not an answer, and not a second question
      .Type("N")
      .Check([] {
        EXPECT_EQ(list_line(2), species_line(2, "Mahonie")) << ScreenDump();
        // List line r stands on row 7 + r, so the second line is row 9.
        EXPECT_EQ(AttrAt(27, 9), 0x70) << "the highlight stays on Mahonie";
      })
      .Key(key::Enter)
      .Type("J")
      .Check([] {
        EXPECT_EQ(list_line(1), species_line(1, "Eiken")) << ScreenDump();
        EXPECT_EQ(AttrAt(27, 8), 0x70) << "the list starts again at the top";
        // Azobe, number 4, moves up into the place of the deleted species 2.
        EXPECT_EQ(list_line(2), species_line(4, "Azobe"));
      })
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    EXPECT_FALSE(ReadSpecies(2));
    EXPECT_TRUE(LinksOf(2).empty());
    EXPECT_EQ(LinksOf(1), std::vector<std::string>{"1:1"});
    EXPECT_EQ(LiveRecords(houtnaam), 2);
  });
}

TEST_F(Commands, DeletingTheLastSpeciesEndsTheList) {
  WithDatabase([] {
    for (int n : {1, 2}) {
      // TableDelete removes the current record, so ReadSpecies has to make species n current
      // first.
      ReadSpecies(n);
      TableDelete(houtnaam);
    }
  });
  // One species, number 4, is left. Once it is deleted the list closes by itself, so no Esc
  // follows before Finish.
  DeleteSpecies().Key(key::Enter).Type("J").Check([] {
    EXPECT_FALSE(ScreenContains("VERWIJDEREN HOUTSOORT")) << ScreenDump();
  });
  Finish();
  WithDatabase([] { EXPECT_EQ(LiveRecords(houtnaam), 0); });
}

TEST_F(Commands, ModifyAndDeleteOnAnEmptyTableShowNothing) {
  WithDatabase([] {
    for (int n : {1, 2, 4}) {
      ReadSpecies(n);
      TableDelete(houtnaam);
    }
  });
  // V is typed straight after W without an Esc: with no species to show, Wijzigen must fall back
  // to the menu.
  s_.Key(key::Enter)
      .Type("W")
      .Check([] { EXPECT_FALSE(ScreenContains("WIJZIGEN HOUTSOORT")) << ScreenDump(); })
      .Type("V")
      .Check([] { EXPECT_FALSE(ScreenContains("VERWIJDEREN HOUTSOORT")) << ScreenDump(); });
  Finish();
}

TEST_F(Commands, ModifyAndEscKeepsTheOldRecordWhileLinksAddedStay) {
  // Chene is added before the entry is abandoned. The trade name goes back to Eiken, but the link
  // stays, unlike in a new entry, where Esc removes the links too.
  ModifySpecies()
      .Check([] { EXPECT_TRUE(ScreenContains("WIJZIGEN HOUTSOORT")) << ScreenDump(); })
      .Key(key::Enter)
      .Key(key::Enter)
      .Key(key::AltD)
      .Type("Veranderd")
      .Keys({key::Enter, key::Enter, key::F4, key::Enter})  // growth areas, other names: Chene
      .Key(key::Esc)
      .Type("J")
      .Check([] { EXPECT_EQ(list_line(1), species_line(1, "Eiken")) << ScreenDump(); })
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(1));
    EXPECT_EQ(Species.TradeName.Str(), "Eiken");
    EXPECT_EQ(LinksOf(1), std::vector<std::string>{"1:1"});
  });
}

TEST_F(Commands, ModifyAndF10StoresTheChangedRecordAndItsKeys) {
  ModifySpecies()
      .Key(key::Down)
      .Key(key::Enter)
      .Key(key::Enter)
      .Key(key::AltD)
      .Type("Sapeli")
      .Key(key::F10)
      .Type("J")
      .Check([] { EXPECT_EQ(list_line(2), species_line(2, "Sapeli")) << ScreenDump(); })
      .Key(key::Tab)  // name order, on the same species
      .Check([] {
        EXPECT_EQ(list_line(3), species_line(2, "Sapeli")) << ScreenDump();
        EXPECT_EQ(AttrAt(27, 10), 0x70);
      })
      .Key(key::Esc);
  Finish();
  WithDatabase([] {
    // Index 1 of houtnaam finds the name in capitals. Finding species 2 here shows that its key
    // was changed along with the record.
    TableSearch(houtnaam, 1, "SAPEL");
    ASSERT_TRUE(Found);
    EXPECT_EQ(+Species.Number, 2);
  });
}

}  // namespace
