// Wijzigen and Verwijderen: the species lists and what they write.
#include "maint/handbook.h"

namespace {

using Commands = Maintenance;

// List line r of the species lists (window 26,5 - 55,24).
std::string List_Line(int r) { return Text_At(27, 7 + r, 28); }
std::string Species_Line(int n, const std::string& name) {
  return NumStr(n, 6) + "  " + PadRight(name, 20);
}

TEST_F(Commands, DeleteAsksAndNoKeepsYesDeletesTheSpeciesWithItsLinks) {
  With_Database([] {
    Add_Link(1, LinkOtherName, 1);
    Add_Link(2, LinkOtherName, 3);
    Add_Link(2, LinkBotanical, 2);
  });
  DeleteSpecies()
      .Check([] {
        EXPECT_TRUE(Screen_Contains("VERWIJDEREN HOUTSOORT")) << Screen_Dump();
        EXPECT_EQ(List_Line(1), Species_Line(1, "Eiken"));
      })
      .Keys({key::Down, key::Enter})
      .Check([] { EXPECT_NE(Row(22).find("Houtsoort  Mahonie  verwijderen (J/N)"), std::string::npos) << Screen_Dump(); })
      .Key(key::Enter)  // not an answer, and not a second question
      .Type("N")
      .Check([] {
        EXPECT_EQ(List_Line(2), Species_Line(2, "Mahonie")) << Screen_Dump();
        EXPECT_EQ(Attr_At(27, 9), 0x70) << "the highlight stays on Mahonie";
      })
      .Key(key::Enter)
      .Type("J")
      .Check([] {
        EXPECT_EQ(List_Line(1), Species_Line(1, "Eiken")) << Screen_Dump();
        EXPECT_EQ(Attr_At(27, 8), 0x70) << "the list starts again at the top";
        EXPECT_EQ(List_Line(2), Species_Line(4, "Azobe"));
      })
      .Key(key::Esc);
  Finish();
  With_Database([] {
    EXPECT_FALSE(Read_Species(2));
    EXPECT_TRUE(Links_Of(2).empty());
    EXPECT_EQ(Links_Of(1), std::vector<std::string>{"1:1"});
    EXPECT_EQ(LiveRecords(houtnaam), 2);
  });
}

TEST_F(Commands, DeletingTheLastSpeciesEndsTheList) {
  With_Database([] {
    for (int n : {1, 2}) {
      Read_Species(n);
      TableDelete(houtnaam);
    }
  });
  DeleteSpecies().Key(key::Enter).Type("J").Check([] {
    EXPECT_FALSE(Screen_Contains("VERWIJDEREN HOUTSOORT")) << Screen_Dump();
  });
  Finish();
  With_Database([] { EXPECT_EQ(LiveRecords(houtnaam), 0); });
}

TEST_F(Commands, ModifyAndDeleteOnAnEmptyTableShowNothing) {
  With_Database([] {
    for (int n : {1, 2, 4}) {
      Read_Species(n);
      TableDelete(houtnaam);
    }
  });
  s.Key(key::Enter)
      .Type("W")
      .Check([] { EXPECT_FALSE(Screen_Contains("WIJZIGEN HOUTSOORT")) << Screen_Dump(); })
      .Type("V")
      .Check([] { EXPECT_FALSE(Screen_Contains("VERWIJDEREN HOUTSOORT")) << Screen_Dump(); });
  Finish();
}

TEST_F(Commands, ModifyAndEscKeepsTheOldRecordWhileLinksAddedStay) {
  ModifySpecies()
      .Check([] { EXPECT_TRUE(Screen_Contains("WIJZIGEN HOUTSOORT")) << Screen_Dump(); })
      .Key(key::Enter)
      .Key(key::Enter)
      .Key(key::AltD)
      .Type("Veranderd")
      .Keys({key::Enter, key::Enter, key::F4, key::Enter})  // growth areas, other names: Chene
      .Key(key::Esc)
      .Type("J")
      .Check([] { EXPECT_EQ(List_Line(1), Species_Line(1, "Eiken")) << Screen_Dump(); })
      .Key(key::Esc);
  Finish();
  With_Database([] {
    ASSERT_TRUE(Read_Species(1));
    EXPECT_EQ(Species.TradeName.Str(), "Eiken");
    EXPECT_EQ(Links_Of(1), std::vector<std::string>{"1:1"});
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
      .Check([] { EXPECT_EQ(List_Line(2), Species_Line(2, "Sapeli")) << Screen_Dump(); })
      .Key(key::Tab)  // name order, on the same species
      .Check([] {
        EXPECT_EQ(List_Line(3), Species_Line(2, "Sapeli")) << Screen_Dump();
        EXPECT_EQ(Attr_At(27, 10), 0x70);
      })
      .Key(key::Esc);
  Finish();
  With_Database([] {
    TableSearch(houtnaam, 1, "SAPEL");
    ASSERT_TRUE(Found);
    EXPECT_EQ(+Species.Number, 2);
  });
}

}  // namespace
