// "Kenmerken": the characteristics screen, the result list and its action
// menu, run as a user runs them.
#include "print/output.h"
#include "select/selection.h"
#include "select/selection_handbook.h"

namespace {

class Dialogue : public Selection {
 protected:
  size_t tonesBefore_ = 0;
};

// The result list: lines at column 27 from row 8.
std::string Result_Line(int row) { return Text_At(27, row, 28); }
std::string Highlighted_Result() { return Highlighted_Line(27, 8, 28); }
std::string Species_Line(int32_t n, const std::string& name) { return NumStr(n, 6) + "  " + PadRight(name, 20); }

TEST_F(Dialogue, DurableJoineryTimbersAreViewedAndNarrowedByAGrowthArea) {
  Characteristics()
      .Check([] {
        EXPECT_EQ(Text_At(2, 23, 16), " LANDEN/FAMILIE ") << Screen_Dump();
        EXPECT_EQ(Attr_At(2, 23), 0x70) << "the page's title is highlighted";
        EXPECT_TRUE(Screen_Contains("Aan welke criteria moet(en) de houtsoort(en) voldoen"));
        EXPECT_EQ(Text_At(3, 24, 29), "F10=Selecteren   Esc=Afbreken");
        EXPECT_EQ(Help_Context, 2);
      })
      .Keys({key::Right, key::Enter});
  Tick_First_Value(s, P_Durability)
      .Check([] { EXPECT_EQ(Text_At(61, 7, 2), "1 ") << Screen_Dump(); })
      .Keys({key::Right, key::Enter});
  for (int i = 0; i < 8; ++i) s.Key(key::Down);  // box 9: Kozijnen, ramen, puien, enz.
  s.Keys({key::Enter, key::Esc})
      .Check([] { EXPECT_EQ(Char_At(43, 7), 0x10) << Screen_Dump(); })
      .Key(key::F10)
      .Check([] {
        EXPECT_TRUE(Screen_Contains("GESELECTEERDE HOUTSOORTEN")) << Screen_Dump();
        EXPECT_EQ(Result_Line(8), Species_Line(1, "Azobe"));
        EXPECT_EQ(Result_Line(9), Species_Line(4, "Douglas"));
        EXPECT_EQ(Result_Line(10), std::string(28, ' '));
        EXPECT_EQ(Help_Context, 8);
      })
      .Keys({key::Down, key::F10})
      .Check([] { EXPECT_EQ(Help_Context, 9); })
      .Key(key::Enter)
      .Check([] {
        EXPECT_EQ(Attr_At(40, 23), 0x70) << "the view opens on the page shown last" << Screen_Dump();
        EXPECT_EQ(Text_At(1, 3, 25), "Toepassingen van nummer :");
        EXPECT_EQ(Char_At(43, 7), 0x10);
        EXPECT_EQ(Help_Context, 12);
      })
      .Keys({key::Left, key::Left})
      .Check([] {
        const std::string header = "Groeigebieden van nummer :     4   Handelsnaam : Douglas";
        EXPECT_EQ(Text_At(1, 3, static_cast<int>(header.size())), header) << Screen_Dump();
        EXPECT_EQ(Text_At(2, 7, 9), "Duitsland");
        EXPECT_EQ(Text_At(2, 15, 21), "Pseudotsuga menziesii");
        EXPECT_EQ(Text_At(3, 24, 12), "Esc=Afbreken");
        EXPECT_EQ(Help_Context, 10);
      })
      .Keys({key::Right, key::Enter})
      .Check([] {
        EXPECT_EQ(Help_Context, 11) << "Enter edits nothing in view mode";
        EXPECT_EQ(Text_At(61, 7, 4), "1 3 ") << Screen_Dump();
      })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(Highlighted_Result(), Species_Line(4, "Douglas")) << Screen_Dump(); })
      .Keys({key::F10, key::Down, key::Down, key::Down, key::Enter})  // Extra selectie
      .Check([] { EXPECT_EQ(Attr_At(21, 23), 0x70) << "the page viewed last" << Screen_Dump(); })
      .Keys({key::Left, key::Enter, key::F4, key::Down, key::Down, key::Down, key::Enter})
      .Check([] { EXPECT_EQ(Text_At(2, 7, 9), "Duitsland") << Screen_Dump(); })
      .Keys({key::F10, key::F10})
      .Check([] {
        EXPECT_EQ(Result_Line(8), Species_Line(4, "Douglas")) << Screen_Dump();
        EXPECT_EQ(Result_Line(9), std::string(28, ' '));
      })
      .Key(key::Esc);
  ExpectSelected({4});
  Finish();
}

TEST_F(Dialogue, EscOnTheCriteriaKeepsTheValuesAndTheSelection) {
  With_Database([] {
    Read_Species(2);
    Species.Selected = 1;
    TableUpdate(houtnaam);
  });
  Characteristics().Keys({key::Right, key::Enter});
  Tick_First_Value(s, P_Durability).Key(key::Esc);
  ExpectSelected({2}).Check([] { EXPECT_EQ(+FirstCriteria.Pattern.Properties[P_Durability - 1], 1u); });
  s.Type("K")
      .Check([] { EXPECT_EQ(Attr_At(2, 23), 0x70) << "the dialogue starts on page 1"; })
      .Key(key::Right)
      .Check([] { EXPECT_EQ(Text_At(61, 7, 2), "1 ") << Screen_Dump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Dialogue, SevenMarkedFamiliesShowSixAndTheArrows) {
  Characteristics().Keys({key::Enter, key::Right, key::Right});  // growth areas, name countries, families
  s.Check([] {
    EXPECT_TRUE(Screen_Contains("SELECTEER EEN FAMILIE")) << Screen_Dump();
    EXPECT_EQ(Text_At(56, 5, 10), "  Fabaceae");
  });
  for (int i = 0; i < 7; ++i) s.Key(key::Enter);
  s.Check([] { EXPECT_EQ(Text_At(56, 5, 10), "\x10 Fabaceae") << Screen_Dump(); })
      .Key(key::F10)
      .Check([] {
        EXPECT_EQ(Text_At(10, 15, 25), LeftAlign("Fabaceae", 25, '.')) << Screen_Dump();
        EXPECT_EQ(Text_At(10, 20, 25), LeftAlign("Ebenaceae", 25, '.'));
        EXPECT_EQ(Text_At(10, 21, 2), "\x18\x19");
        EXPECT_EQ(Attr_At(10, 21), 0x0F);
      })
      .Key(key::Esc);
  s.Check([] { EXPECT_EQ(Marked_Families(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7})); });
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, TheFamilyListHasTheHelpOfTheNames) {
  auto familyHelp = [](const char* way) {
    return [way] {
      EXPECT_TRUE(Screen_Contains("SELECTEER EEN FAMILIE")) << way << "\n" << Screen_Dump();
      EXPECT_EQ(Help_Context, 4) << way;
    };
  };
  Characteristics()
      .Keys({key::Enter, key::Right, key::Right})
      .Check(familyHelp("Right from the name countries"))
      .Key(key::Right)
      .Check([] { EXPECT_EQ(Help_Context, 3) << "the growth areas"; })
      .Key(key::Left)
      .Check(familyHelp("Left from the growth areas"))
      .Keys({key::Esc, key::Esc});
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, WithoutFamiliesTheFamilyAreaIsPassedOver) {
  With_Database([] {
    while (LiveRecords(Familie) > 0) {
      TableFirst(Familie, 1);
      TableDelete(Familie);
    }
  });
  Characteristics()
      .Keys({key::Enter, key::Right, key::Right})
      .Check([] {
        EXPECT_EQ(Text_At(4, 13, 13), "F4=Toevoegen ") << "on to the growth areas" << Screen_Dump();
        EXPECT_FALSE(Screen_Contains("SELECTEER EEN FAMILIE"));
      })
      .Check([] { EXPECT_EQ(Help_Context, 3); })
      .Keys({key::Left})
      .Check([] {
        EXPECT_EQ(Text_At(28, 13, 13), "F4=Toevoegen ") << "back to the name countries" << Screen_Dump();
        EXPECT_EQ(Help_Context, 4);
      })
      .Keys({key::Esc, key::Esc});
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NoSpeciesSelectedShowsTheMessageAndEndsTheDialogue) {
  Characteristics().Keys({key::Enter, key::Right, key::Right});
  for (int i = 0; i < 7; ++i) s.Key(key::Down);
  s.Keys({key::Enter, key::F10})
      .Check([] {
        EXPECT_EQ(Text_At(10, 15, 10), "Sapotaceae") << Screen_Dump();
        EXPECT_EQ(Text_At(10, 16, 25), std::string(25, '.'));
        EXPECT_EQ(Text_At(10, 21, 2), "  ");
      })
      .Key(key::F10)
      .Check([] {
        EXPECT_EQ(Text_At(21, 16, 39), "Van de houtsoorten in het tarvelomindax") << Screen_Dump();
        EXPECT_EQ(Text_At(21, 17, 35), "voldoet geen enkele aan de gestelde");
        EXPECT_EQ(Text_At(21, 18, 35), "criteria. Probeer andere criteria !");
      })
      .Key(' ');
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NarrowingThatRemovesEverySpeciesShowsTheMessage) {
  Characteristics().Key(key::F10).Keys({key::F10, key::Up, key::Up, key::Enter});  // Extra selectie
  s.Keys({key::Enter, key::Right, key::Right});
  for (int i = 0; i < 7; ++i) s.Key(key::Down);
  s.Keys({key::Enter, key::F10, key::F10})
      .Check([] { EXPECT_TRUE(Screen_Contains("voldoet geen enkele aan de gestelde")) << Screen_Dump(); })
      .Key(key::Enter);
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NumberEntryFindsASelectedSpeciesByItsNumber) {
  Characteristics()
      .Key(key::F10)
      .Check([] {
        EXPECT_EQ(Result_Line(8), Species_Line(1, "Azobe")) << "no criterion selects all, in number order";
        EXPECT_EQ(Result_Line(21), Species_Line(14, "Niangon"));
      })
      .Key(key::Down)
      .Check([this] { tonesBefore_ = s.Backend().Tones().size(); })
      .Key(key::F2)
      .Check([] { EXPECT_NE(Row(23).find("Nummer [     ]"), std::string::npos) << Screen_Dump(); })
      .Type("1")
      .Key(key::Enter)
      .Check([this] {
        EXPECT_EQ(Highlighted_Result(), Species_Line(1, "Azobe")) << Screen_Dump();
        EXPECT_EQ(s.Backend().Tones().size(), tonesBefore_) << "no beep";
      })
      .Key(key::F2)
      .Type("10003")
      .Check([] { EXPECT_EQ(Highlighted_Result(), Species_Line(10003, "Ipe")) << Screen_Dump(); })
      .Key(key::F2)
      .Type("99")
      .Key(key::Enter)
      .Check([this] {
        EXPECT_EQ(Highlighted_Result(), Species_Line(10003, "Ipe")) << "a number not selected stays put";
        EXPECT_EQ(s.Backend().Tones().size(), tonesBefore_ + 1) << "a beep";
      })
      .Key(key::Esc);
  ExpectSelected(All_Numbers());
  Finish();
}

TEST_F(Dialogue, NumberEntryLeavesTheKeyLegendWhole) {
  const std::string legend = "\xBA" + PadRight("Esc=Hoofdmenu  F10=Keuzemenu", 28) + "\xBA";
  Characteristics()
      .Key(key::F10)
      .Key(key::F2)
      .Type("49")
      .Key(key::Enter)
      .Check([&] { EXPECT_EQ(Text_At(26, 23, 30), legend) << Screen_Dump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Dialogue, EscInTheActionMenuReturnsToTheSameSpecies) {
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::Down, key::F10})
      .Check([] {
        EXPECT_EQ(Text_At(59, 21, 20), "Selectie verwijderen") << Screen_Dump();
        EXPECT_EQ(Attr_At(59, 17), 0x70) << "the menu opens on its first item";
      })
      .Keys({key::Up, key::Esc})
      .Check([] {
        EXPECT_FALSE(Screen_Contains("Selectie verwijderen")) << Screen_Dump();
        EXPECT_EQ(Highlighted_Result(), Species_Line(4, "Douglas"));
        EXPECT_EQ(Help_Context, 8);
      })
      .Key(key::Down)
      .Check([] { EXPECT_EQ(Highlighted_Result(), Species_Line(5, "Eiken")) << "the list carries on"; })
      .Key(key::Esc);
  ExpectSelected(All_Numbers());
  Finish();
}

// The action menu's items stand at column 59 from row 17.
TEST_F(Dialogue, AClickInTheActionMenuChoosesTheItemUnderThePointer) {
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::F10})
      .MouseClickAt(0, 65, 18)  // Deze printen
      .Wait(1)
      .Check([this] {
        EXPECT_EQ(Printed_Sheets(Printer_File(s)), (std::vector<int32_t>{3})) << Screen_Dump();
        EXPECT_EQ(Highlighted_Result(), Species_Line(3, "Ceder"));
      })
      .Key(key::Esc);
  ExpectSelected(All_Numbers());
  Finish();
}

TEST_F(Dialogue, PrintingOneAndAllReturnsToTheHighlightedSpecies) {
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::F10, key::Down, key::Enter})  // Deze printen
      .Wait(1)  // keys typed while printing are dropped
      .Check([this] {
        EXPECT_EQ(Printed_Sheets(Printer_File(s)), (std::vector<int32_t>{3}));
        EXPECT_EQ(Highlighted_Result(), Species_Line(3, "Ceder")) << Screen_Dump();
      })
      .Keys({key::F10, key::Down, key::Down, key::Enter})  // Alle printen
      .Wait(1)
      .Check([this] {
        std::vector<int32_t> expected{3};
        for (int32_t n : All_Numbers()) expected.push_back(n);
        EXPECT_EQ(Printed_Sheets(Printer_File(s)), expected) << "in number order";
        EXPECT_EQ(Highlighted_Result(), Species_Line(3, "Ceder")) << Screen_Dump();
        EXPECT_FALSE(PrintAborted);
      })
      .Key(key::Esc);
  ExpectSelected(All_Numbers());
  Finish();
}

TEST_F(Dialogue, ClearingEmptiesTheCriteriaAndTheFamilyMarks) {
  Characteristics().Keys({key::Enter, key::Right, key::Right, key::Enter, key::F10});  // family 1
  s.Keys({key::Right, key::Enter});
  Tick_First_Value(s, P_Durability);
  s.Key(key::F10)
      .Check([] { EXPECT_EQ(Result_Line(8), Species_Line(1, "Azobe")) << Screen_Dump(); })
      .Keys({key::F10, key::Up, key::Enter});  // Selectie verwijderen
  ExpectSelected({}).Check([] {
    EXPECT_TRUE(Marked_Families().empty());
    EXPECT_EQ(+FirstCriteria.Pattern.Properties[P_Durability - 1], 0u);
  });
  s.Type("K")
      .Check([] { EXPECT_EQ(Text_At(10, 15, 25), std::string(25, '.')) << Screen_Dump(); })
      .Key(key::Right)
      .Check([] { EXPECT_EQ(Text_At(61, 7, 19), std::string(19, Fill)) << Screen_Dump(); })
      .Key(key::Esc);
  Finish();
}

}  // namespace
