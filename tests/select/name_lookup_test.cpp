// "Namen": the list of all species with the selected ones marked, the marking
// with Enter, the two orders, and the lookup's action menu.
#include "select/selection_handbook.h"

namespace {

using Lookup = Selection;

// The species list: lines at column 22 from row 8.
std::string Lookup_Line(int row) { return Text_At(22, row, 38); }
// Rows 8 to 21 are searched for the highlight attribute. With no row highlighted the result is an
// empty string, which matches no Line_Of text, so a lost highlight fails the comparison.
std::string Highlighted_Lookup() { return Highlighted_Line(22, 8, 38); }
// Mark 3, number 4, blank 1 and name 30 make 38 columns, the width Lookup_Line reads, so padding
// and leftovers of an earlier line are compared too.
std::string Line_Of(bool marked, int32_t n, const std::string& name) {
  return (std::string(marked ? "=> " : "   ") + NumStr(n, 4) + " " + PadRight(name, 30)).substr(0, 38);
}

// Enter toggles the mark and steps down, so Up has to come before the Enter that takes the mark
// off again.
TEST_F(Lookup, EnterMarksMovesDownAndUnmarks) {
  Names()
      .Check([] {
        EXPECT_TRUE(Screen_Contains("HOUTSOORTEN")) << Screen_Dump();
        // Abachi was added last, as number 24, yet heads the list: that can only be name order.
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 24, "Abachi")) << "trade-name order";
        EXPECT_EQ(Lookup_Line(9), Line_Of(false, 1, "Azobe"));
        EXPECT_EQ(Help_Context, 15);
      })
      .Key(key::Enter)
      .Check([] {
        EXPECT_EQ(Lookup_Line(8), Line_Of(true, 24, "Abachi")) << Screen_Dump();
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 1, "Azobe"));
      })
      .Keys({key::Up, key::Enter})
      .Check([] { EXPECT_EQ(Lookup_Line(8), Line_Of(false, 24, "Abachi")) << Screen_Dump(); })
      .Key(key::Enter)
      .Key(key::Esc);
  // The Enter that unmarked Abachi moved on to Azobe, and the last Enter marked that one, which
  // leaves species 1 alone.
  ExpectSelected({1});
  Finish();
}

TEST_F(Lookup, OpensOnTheFirstSelectedSpecies) {
  With_Database([] {
    for (int32_t n : {5, 9}) {
      Read_Species(n);
      Species.Selected = 1;
      // The flag is part of a key in selectie.idx, so it is stored through TableUpdate;
      // ExpectSelected later compares flags and index.
      TableUpdate(houtnaam);
    }
  });
  Names()
      .Check([] { EXPECT_EQ(Highlighted_Lookup(), Line_Of(true, 5, "Eiken")) << Screen_Dump(); })
      .Key(key::Esc);
  // Leaving with Esc neither adds to nor drops the selection that was there on opening.
  ExpectSelected({5, 9});
  Finish();
}

TEST_F(Lookup, TabKeepsTheSpeciesInTheOtherOrder) {
  // Six steps from Abachi pass Azobe, Bangkirai, Basralocus, Ceder and Cumaru; the large-numbered
  // species are mixed in by name.
  Names().Keys({key::Down, key::Down, key::Down, key::Down, key::Down, key::Down});  // Douglas
  s.Key(key::Tab)
      .Check([] {
        // Tab reopens the list with the current species on row 8. The F2 prompt shows which order
        // is in force: a number is asked for here, a name after the second Tab.
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 4, "Douglas")) << Screen_Dump();
        EXPECT_EQ(Lookup_Line(9), Line_Of(false, 5, "Eiken")) << "number order";
      })
      .Key(key::F2)
      .Check([] { EXPECT_TRUE(Screen_Contains("Nummer [")) << Screen_Dump(); })
      .Type("12")
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 12, "Kapur")) << Screen_Dump(); })
      .Key(key::Tab)
      .Check([] {
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 12, "Kapur")) << Screen_Dump();
        // Karri, number 9, follows Kapur only by name; by number the next line would be 13,
        // Merbau.
        EXPECT_EQ(Lookup_Line(9), Line_Of(false, 9, "Karri")) << "trade-name order";
      })
      .Key(key::F2)
      .Check([] { EXPECT_TRUE(Screen_Contains("Zoek : ")) << Screen_Dump(); })
      .Type("LIM")
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 11, "Limba")) << Screen_Dump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Lookup, AnOtherNameCarriedByThreeSpeciesMarksAllThree) {
  Names()
      .Keys({key::Down, key::F10})
      .Check([] {
        // The third item of the action menu; one Down from the top therefore lands on the choice
        // by other name.
        EXPECT_EQ(Text_At(57, 19, 21), "Botanisch selecteren ") << Screen_Dump();
        EXPECT_EQ(Help_Context, 16);
      })
      .Keys({key::Down, key::Enter})
      .Check([] {
        EXPECT_TRUE(Screen_Contains("SELECTEREN HOUTSOORTEN")) << Screen_Dump();
        EXPECT_EQ(Text_At(40, 6, 13), "Namenregister");
        EXPECT_EQ(Text_At(37, 8, 4), "Ekki");
      })
      .Keys({key::Down, key::Enter})
      .Check([] {
        // The name list opens on Ekki, so Down and Enter chose Mahonie, carried by 3, 7 and 12.
        // The choice marks its carriers without moving the lookup to one of them.
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 1, "Azobe")) << "back on the same species" << Screen_Dump();
        EXPECT_EQ(Lookup_Line(8), Line_Of(false, 1, "Azobe")) << "a list opened again starts at its species";
        // With Azobe on row 8, name order puts Ceder three rows lower, Iroko on row 17 and Kapur
        // on row 19.
        EXPECT_EQ(Lookup_Line(11), Line_Of(true, 3, "Ceder"));
        EXPECT_EQ(Lookup_Line(17), Line_Of(true, 7, "Iroko"));
        EXPECT_EQ(Lookup_Line(19), Line_Of(true, 12, "Kapur"));
      })
      .Keys({key::F10, key::Down, key::Down, key::Enter})  // Botanisch selecteren
      .Check([] { EXPECT_EQ(Text_At(40, 6, 15), "Botanische naam") << Screen_Dump(); })
      .Keys({key::Down, key::Down, key::Enter})  // Millettia laurentii: Wenge
      .Key(key::Esc);
  // Species 6 comes from the botanical choice, which adds to the three marked before. Milicia
  // excelsa sorts between Lophira and Millettia, hence two steps down.
  ExpectSelected({3, 6, 7, 12});
  Finish();
}

TEST_F(Lookup, EscInTheMenuAndClearingKeepTheLookupOpen) {
  Names()
      .Keys({key::Enter, key::Enter, key::F10, key::Esc})
      .Check([] {
        // Two Enters marked Abachi and Azobe and left the highlight on the third line, where it
        // must still be after the menu is closed.
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 2, "Bangkirai")) << Screen_Dump();
        EXPECT_EQ(Help_Context, 15);
      })
      .Keys({key::F10, key::Down, key::Down, key::Down, key::Enter})  // Selectie verwijderen
      .Check([] {
        EXPECT_EQ(Highlighted_Lookup(), Line_Of(false, 2, "Bangkirai")) << Screen_Dump();
        EXPECT_FALSE(Screen_Contains("=> "));
      })
      .Key(key::Esc);
  // The screen shows only the lines in view; this also proves the flags and index of the species
  // outside it.
  ExpectSelected({});
  Finish();
}

TEST_F(Lookup, FiveDigitNumbersStayInsideTheFrame) {
  With_Database([] {
    Read_Species(10000);
    Species.TradeName = std::string(30, 'B');
    TableUpdate(houtnaam);
  });
  Names()
      .Check([] {
        // The fifth digit takes a column from the name: 3 + 5 + 1 + 29 = 38, so the thirtieth B is
        // cut. Row 11 follows Bangkirai because the order ignores case.
        EXPECT_EQ(Lookup_Line(11), "   10000 " + std::string(29, 'B')) << Screen_Dump();
        // The text fills columns 22 to 59, so column 60 is the first that an uncut line would
        // overwrite.
        EXPECT_EQ(Char_At(60, 11), 0xBA) << "the frame";
      })
      .Key(key::Esc);
  Finish();
}

}  // namespace
