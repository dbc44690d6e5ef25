// "Namen": the list of all species with the selected ones marked, the marking
// with Enter, the two orders, and the lookup's action menu.
#include "select/selection_handbook.h"

namespace {

using Lookup = Selection;

// The species list: lines at column 22 from row 8.
std::string lookup_line(int row) { return TextAt(22, row, 38); }
// Gives an empty string when none of the 14 rows from row 8 is highlighted, which never equals a
// line_of text, so a lost bar fails the comparison.
std::string highlighted_lookup() { return HighlightedLine(22, 8, 38); }
// Mark 3, number 4, space 1 and name 30 make 38, the width that lookup_line reads.
std::string line_of(bool marked, int32_t n, const std::string& name) {
  return (std::string(marked ? "=> " : "   ") + NumStr(n, 4) + " " + PadRight(name, 30)).substr(0, 38);
}

TEST_F(Lookup, EnterMarksMovesDownAndUnmarks) {
  Names()
      .Check([] {
        EXPECT_TRUE(ScreenContains("HOUTSOORTEN")) << ScreenDump();
        EXPECT_EQ(highlighted_lookup(), line_of(false, 24, "Abachi")) << "trade-name order";
        EXPECT_EQ(lookup_line(9), line_of(false, 1, "Azobe"));
        EXPECT_EQ(Help_Context, 15);
      })
      .Key(key::Enter)
      .Check([] {
        EXPECT_EQ(lookup_line(8), line_of(true, 24, "Abachi")) << ScreenDump();
        EXPECT_EQ(highlighted_lookup(), line_of(false, 1, "Azobe"));
      })
      .Keys({key::Up, key::Enter})
      .Check([] { EXPECT_EQ(lookup_line(8), line_of(false, 24, "Abachi")) << ScreenDump(); })
      .Key(key::Enter)
      .Key(key::Esc);
  // The first Enter marked Abachi, Up and Enter unmarked it and moved down again, and the last
  // Enter marked Azobe, so only species 1 remains.
  ExpectSelected({1});
  // Finish runs the scenario, so it must be the last call of a test.
  Finish();
}

TEST_F(Lookup, OpensOnTheFirstSelectedSpecies) {
  WithDatabase([] {
    for (int32_t n : {5, 9}) {
      ReadSpecies(n);
      // Set in the database before the program runs, so the lookup has to find the marks itself:
      // it opens on Eiken instead of Abachi, the first line.
      Species.Selected = 1;
      TableUpdate(houtnaam);
    }
  });
  Names()
      .Check([] { EXPECT_EQ(highlighted_lookup(), line_of(true, 5, "Eiken")) << ScreenDump(); })
      .Key(key::Esc);
  ExpectSelected({5, 9});
  Finish();
}

TEST_F(Lookup, TabKeepsTheSpeciesInTheOtherOrder) {
  // The five-digit species count as well: Azobe, Bangkirai, Basralocus, Ceder, Cumaru, Douglas.
  Names().Keys({key::Down, key::Down, key::Down, key::Down, key::Down, key::Down});  // Douglas
  s_.Key(key::Tab)
      .Check([] {
        EXPECT_EQ(highlighted_lookup(), line_of(false, 4, "Douglas")) << ScreenDump();
        EXPECT_EQ(lookup_line(9), line_of(false, 5, "Eiken")) << "number order";
      })
      .Key(key::F2)
      .Check([] { EXPECT_TRUE(ScreenContains("Nummer [")) << ScreenDump(); })
      .Type("12")
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(highlighted_lookup(), line_of(false, 12, "Kapur")) << ScreenDump(); })
      .Key(key::Tab)
      .Check([] {
        EXPECT_EQ(highlighted_lookup(), line_of(false, 12, "Kapur")) << ScreenDump();
        // Kapur is 12, so in number order Merbau, 13, would follow; Karri shows that the order
        // really changed.
        EXPECT_EQ(lookup_line(9), line_of(false, 9, "Karri")) << "trade-name order";
      })
      .Key(key::F2)
      .Check([] { EXPECT_TRUE(ScreenContains("Zoek : ")) << ScreenDump(); })
      .Type("LIM")
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(highlighted_lookup(), line_of(false, 11, "Limba")) << ScreenDump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Lookup, AnOtherNameCarriedByThreeSpeciesMarksAllThree) {
  Names()
      .Keys({key::Down, key::F10})
      .Check([] {
        EXPECT_EQ(TextAt(57, 19, 21), "Botanisch selecteren ") << ScreenDump();
        EXPECT_EQ(Help_Context, 16);
      })
      .Keys({key::Down, key::Enter})
      .Check([] {
        EXPECT_TRUE(ScreenContains("SELECTEREN HOUTSOORTEN")) << ScreenDump();
        EXPECT_EQ(TextAt(40, 6, 13), "Namenregister");
        EXPECT_EQ(TextAt(37, 8, 4), "Ekki");
      })
      .Keys({key::Down, key::Enter})
      .Check([] {
        EXPECT_EQ(highlighted_lookup(), line_of(false, 1, "Azobe")) << "back on the same species" << ScreenDump();
        EXPECT_EQ(lookup_line(8), line_of(false, 1, "Azobe")) << "a list opened again starts at its species";
        // Rows count from Azobe on row 8 in trade-name order: Bangkirai 9, Basralocus 10, Ceder
        // 11, and so on to Iroko on 17 and Kapur on 19.
        EXPECT_EQ(lookup_line(11), line_of(true, 3, "Ceder"));
        EXPECT_EQ(lookup_line(17), line_of(true, 7, "Iroko"));
        EXPECT_EQ(lookup_line(19), line_of(true, 12, "Kapur"));
      })
      .Keys({key::F10, key::Down, key::Down, key::Enter})  // Botanisch selecteren
      .Check([] { EXPECT_EQ(TextAt(40, 6, 15), "Botanische naam") << ScreenDump(); })
      .Keys({key::Down, key::Down, key::Enter})  // Millettia laurentii: Wenge
      .Key(key::Esc);
  // The botanical choice adds Wenge, 6, to the three carriers of Mahonie. Azobe was under the bar
  // when the menu opened but is not selected by that.
  ExpectSelected({3, 6, 7, 12});
  Finish();
}

TEST_F(Lookup, EscInTheMenuAndClearingKeepTheLookupOpen) {
  Names()
      .Keys({key::Enter, key::Enter, key::F10, key::Esc})
      .Check([] {
        // The two Enters marked Abachi and Azobe and left the bar on Bangkirai; Esc in the menu
        // must change neither the bar nor the list's help context.
        EXPECT_EQ(highlighted_lookup(), line_of(false, 2, "Bangkirai")) << ScreenDump();
        EXPECT_EQ(Help_Context, 15);
      })
      .Keys({key::F10, key::Down, key::Down, key::Down, key::Enter})  // Selectie verwijderen
      .Check([] {
        EXPECT_EQ(highlighted_lookup(), line_of(false, 2, "Bangkirai")) << ScreenDump();
        EXPECT_FALSE(ScreenContains("=> "));
      })
      .Key(key::Esc);
  // The list shows only 14 lines, so the flags of all species are checked as well.
  ExpectSelected({});
  Finish();
}

TEST_F(Lookup, FiveDigitNumbersStayInsideTheFrame) {
  WithDatabase([] {
    ReadSpecies(10000);
    Species.TradeName = std::string(30, 'B');
    TableUpdate(houtnaam);
  });
  Names()
      .Check([] {
        // A fifth digit takes one position from the name: 3 + 5 + 1 + 29 is 38, columns 22 to 59,
        // which leaves the frame at column 60 intact. The new name sorts right after Bangkirai,
        // hence row 11.
        EXPECT_EQ(lookup_line(11), "   10000 " + std::string(29, 'B')) << ScreenDump();
        EXPECT_EQ(CharAt(60, 11), 0xBA) << "the frame";
      })
      .Key(key::Esc);
  Finish();
}

}  // namespace
