// "Kenmerken": the characteristics screen, the result list and its action
// menu, run as a user runs them.
#include "print/output.h"
#include "select/selection.h"
#include "select/selection_handbook.h"

namespace {

class Dialogue : public Selection {
 protected:
  // The number of tones at one check, kept in the fixture so that later checks can tell whether a
  // beep was added.
  size_t tones_before_ = 0;
};

// The result list: lines at column 27 from row 8.
std::string result_line(int row) { return TextAt(27, row, 28); }
std::string highlighted_result() { return HighlightedLine(27, 8, 28); }
// 6 places for the number, 2 blanks and 20 for the name make the 28 columns that result_line
// reads.
std::string species_line(int32_t n, const std::string& name) { return NumStr(n, 6) + "  " + PadRight(name, 20); }

TEST_F(Dialogue, DurableJoineryTimbersAreViewedAndNarrowedByAGrowthArea) {
  // The pages stand side by side on row 23, with titles at columns 2, 21 and 40. Left and Right
  // change the page, and Enter goes into it.
  Characteristics()
      .Check([] {
        EXPECT_EQ(TextAt(2, 23, 16), " LANDEN/FAMILIE ") << ScreenDump();
        EXPECT_EQ(AttrAt(2, 23), 0x70) << "the page's title is highlighted";
        EXPECT_TRUE(ScreenContains("Aan welke criteria moet(en) de houtsoort(en) voldoen"));
        EXPECT_EQ(TextAt(3, 24, 29), "F10=Selecteren   Esc=Afbreken");
        EXPECT_EQ(Help_Context, 2);
      })
      .Keys({key::Right, key::Enter});
  TickFirstValue(s_, PDurability)
      .Check([] { EXPECT_EQ(TextAt(61, 7, 2), "1 ") << ScreenDump(); })
      .Keys({key::Right, key::Enter});
  for (int i = 0; i < 8; ++i) s_.Key(key::Down);  // box 9: Kozijnen, ramen, puien, enz.
  // Enter ticks the box and Esc leaves the boxes, so that the F10 after it selects with the
  // criteria of both pages.
  s_.Keys({key::Enter, key::Esc})
      .Check([] { EXPECT_EQ(CharAt(43, 7), 0x10) << ScreenDump(); })
      .Key(key::F10)
      .Check([] {
        EXPECT_TRUE(ScreenContains("GESELECTEERDE HOUTSOORTEN")) << ScreenDump();
        EXPECT_EQ(result_line(8), species_line(1, "Azobe"));
        EXPECT_EQ(result_line(9), species_line(4, "Douglas"));
        // The blank third line shows that just these two species meet both the durability and the
        // application criterion.
        EXPECT_EQ(result_line(10), std::string(28, ' '));
        EXPECT_EQ(Help_Context, 8);
      })
      .Keys({key::Down, key::F10})
      .Check([] { EXPECT_EQ(Help_Context, 9); })
      .Key(key::Enter)
      .Check([] {
        EXPECT_EQ(AttrAt(40, 23), 0x70) << "the view opens on the page shown last" << ScreenDump();
        EXPECT_EQ(TextAt(1, 3, 25), "Toepassingen van nummer :");
        EXPECT_EQ(CharAt(43, 7), 0x10);
        EXPECT_EQ(Help_Context, 12);
      })
      .Keys({key::Left, key::Left})
      .Check([] {
        // Two steps to the left lead from the applications to the first page, now with the data of
        // Douglas, the line highlighted in the list.
        const std::string header = "Groeigebieden van nummer :     4   Handelsnaam : Douglas";
        EXPECT_EQ(TextAt(1, 3, static_cast<int>(header.size())), header) << ScreenDump();
        EXPECT_EQ(TextAt(2, 7, 9), "Duitsland");
        EXPECT_EQ(TextAt(2, 15, 21), "Pseudotsuga menziesii");
        EXPECT_EQ(TextAt(3, 24, 12), "Esc=Afbreken");
        EXPECT_EQ(Help_Context, 10);
      })
      .Keys({key::Right, key::Enter})
      .Check([] {
        EXPECT_EQ(Help_Context, 11) << "Enter edits nothing in view mode";
        // Douglas has durability values 1 and 3 while only 1 was ticked, so a species may have
        // more values than were asked for.
        EXPECT_EQ(TextAt(61, 7, 4), "1 3 ") << ScreenDump();
      })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(highlighted_result(), species_line(4, "Douglas")) << ScreenDump(); })
      .Keys({key::F10, key::Down, key::Down, key::Down, key::Enter})  // Extra selectie
      .Check([] { EXPECT_EQ(AttrAt(21, 23), 0x70) << "the page viewed last" << ScreenDump(); })
      .Keys({key::Left, key::Enter, key::F4, key::Down, key::Down, key::Down, key::Enter})
      .Check([] { EXPECT_EQ(TextAt(2, 7, 9), "Duitsland") << ScreenDump(); })
      .Keys({key::F10, key::F10})
      .Check([] {
        // The extra selection, the fourth item of the menu, works on the species already in the
        // list. Adding Germany as a growth area therefore drops Azobe and keeps Douglas.
        EXPECT_EQ(result_line(8), species_line(4, "Douglas")) << ScreenDump();
        EXPECT_EQ(result_line(9), std::string(28, ' '));
      })
      .Key(key::Esc);
  ExpectSelected({4});
  Finish();
}

TEST_F(Dialogue, EscOnTheCriteriaKeepsTheValuesAndTheSelection) {
  // Species 2 is marked in the table itself, so a selection that survives Esc can be told from one
  // the dialogue would have made.
  WithDatabase([] {
    ReadSpecies(2);
    Species.Selected = 1;
    TableUpdate(houtnaam);
  });
  Characteristics().Keys({key::Right, key::Enter});
  TickFirstValue(s_, PDurability).Key(key::Esc);
  // The criteria outlive the dialogue: bit 0 is the first value. The unary plus passes a copy of
  // the mask, as EXPECT_EQ takes its arguments by reference.
  ExpectSelected({2}).Check([] { EXPECT_EQ(+FirstCriteria.Pattern.Properties[PDurability - 1], 1u); });
  s_.Type("K")
      .Check([] { EXPECT_EQ(AttrAt(2, 23), 0x70) << "the dialogue starts on page 1"; })
      .Key(key::Right)
      .Check([] { EXPECT_EQ(TextAt(61, 7, 2), "1 ") << ScreenDump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Dialogue, SevenMarkedFamiliesShowSixAndTheArrows) {
  Characteristics().Keys({key::Enter, key::Right, key::Right});  // growth areas, name countries, families
  s_.Check([] {
    EXPECT_TRUE(ScreenContains("SELECTEER EEN FAMILIE")) << ScreenDump();
    EXPECT_EQ(TextAt(56, 5, 10), "  Fabaceae");
  });
  // Enter marks a family and moves on to the next, so seven presses without Down mark the first
  // seven.
  for (int i = 0; i < 7; ++i) s_.Key(key::Enter);
  s_.Check([] { EXPECT_EQ(TextAt(56, 5, 10), "\x10 Fabaceae") << ScreenDump(); })
      .Key(key::F10)
      .Check([] {
        // The page has room for six families, rows 15 to 20. The seventh is shown only by the
        // arrows on row 21.
        EXPECT_EQ(TextAt(10, 15, 25), LeftAlign("Fabaceae", 25, '.')) << ScreenDump();
        EXPECT_EQ(TextAt(10, 20, 25), LeftAlign("Ebenaceae", 25, '.'));
        EXPECT_EQ(TextAt(10, 21, 2), "\x18\x19");
        EXPECT_EQ(AttrAt(10, 21), 0x0F);
      })
      .Key(key::Esc);
  // Esc drops no marks: all seven are still there, including the one that was not on the page,
  // although no species was selected.
  s_.Check([] { EXPECT_EQ(MarkedFamilies(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7})); });
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, TheFamilyListHasTheHelpOfTheNames) {
  // Makes the same check for each way into the list, and puts the way in the failure message. The
  // pointer is copied into the check that runs later, so it must point to text that lasts, such as
  // a literal.
  auto family_help = [](const char* way) {
    return [way] {
      EXPECT_TRUE(ScreenContains("SELECTEER EEN FAMILIE")) << way << "\n" << ScreenDump();
      EXPECT_EQ(Help_Context, 4) << way;
    };
  };
  // The three areas form a ring: growth areas, name countries, families and back to the growth
  // areas. The list is entered from both sides, because each side must set the help number.
  Characteristics()
      .Keys({key::Enter, key::Right, key::Right})
      .Check(family_help("Right from the name countries"))
      .Key(key::Right)
      .Check([] { EXPECT_EQ(Help_Context, 3) << "the growth areas"; })
      .Key(key::Left)
      .Check(family_help("Left from the growth areas"))
      .Keys({key::Esc, key::Esc});
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, WithoutFamiliesTheFamilyAreaIsPassedOver) {
  WithDatabase([] {
    // The first record is looked up again on each turn, because the one before it has just been
    // deleted.
    while (LiveRecords(Familie) > 0) {
      TableFirst(Familie, 1);
      TableDelete(Familie);
    }
  });
  Characteristics()
      .Keys({key::Enter, key::Right, key::Right})
      .Check([] {
        // With no families to list, Right goes straight from the name countries to the growth
        // areas.
        EXPECT_EQ(TextAt(4, 13, 13), "F4=Toevoegen ") << "on to the growth areas" << ScreenDump();
        EXPECT_FALSE(ScreenContains("SELECTEER EEN FAMILIE"));
      })
      .Check([] { EXPECT_EQ(Help_Context, 3); })
      .Keys({key::Left})
      .Check([] {
        // Left has to skip the empty area as well, or the way back would end in a list with
        // nothing in it.
        EXPECT_EQ(TextAt(28, 13, 13), "F4=Toevoegen ") << "back to the name countries" << ScreenDump();
        EXPECT_EQ(Help_Context, 4);
      })
      .Keys({key::Esc, key::Esc});
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NoSpeciesSelectedShowsTheMessageAndEndsTheDialogue) {
  Characteristics().Keys({key::Enter, key::Right, key::Right});
  // Seven steps down reach the eighth family, Sapotaceae.
  for (int i = 0; i < 7; ++i) s_.Key(key::Down);
  s_.Keys({key::Enter, key::F10})
      .Check([] {
        // One family takes the first line only. The next line keeps its dots, and no arrows appear
        // below, as nothing is left out.
        EXPECT_EQ(TextAt(10, 15, 10), "Sapotaceae") << ScreenDump();
        EXPECT_EQ(TextAt(10, 16, 25), std::string(25, '.'));
        EXPECT_EQ(TextAt(10, 21, 2), "  ");
      })
      .Key(key::F10)
      .Check([] {
        // The first F10 closed the family list and this second one ran the selection. Finding
        // nothing gives the message in place of an empty result list.
        EXPECT_EQ(TextAt(21, 16, 39), "Van de houtsoorten in het tarvelomindax") << ScreenDump();
        EXPECT_EQ(TextAt(21, 17, 35), "voldoet geen enkele aan de gestelde");
        EXPECT_EQ(TextAt(21, 18, 35), "criteria. Probeer andere criteria !");
      })
      .Key(' ');
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NarrowingThatRemovesEverySpeciesShowsTheMessage) {
  // Without criteria the first F10 selects every species. In the menu the first Up wraps from the
  // top item to the last, and the second reaches the extra selection above it.
  Characteristics().Key(key::F10).Keys({key::F10, key::Up, key::Up, key::Enter});  // Extra selectie
  s_.Keys({key::Enter, key::Right, key::Right});
  for (int i = 0; i < 7; ++i) s_.Key(key::Down);
  s_.Keys({key::Enter, key::F10, key::F10})
      .Check([] { EXPECT_TRUE(ScreenContains("voldoet geen enkele aan de gestelde")) << ScreenDump(); })
      .Key(key::Enter);
  // The earlier selection is not brought back when narrowing leaves nothing: all marks are gone.
  ExpectSelected({});
  Finish();
}

TEST_F(Dialogue, NumberEntryFindsASelectedSpeciesByItsNumber) {
  Characteristics()
      .Key(key::F10)
      .Check([] {
        EXPECT_EQ(result_line(8), species_line(1, "Azobe")) << "no criterion selects all, in number order";
        // Rows 8 to 21 show 14 species at a time, here numbers 1 to 14.
        EXPECT_EQ(result_line(21), species_line(14, "Niangon"));
      })
      .Key(key::Down)
      .Check([this] { tones_before_ = s_.Backend().Tones().size(); })
      .Key(key::F2)
      .Check([] { EXPECT_NE(Row(23).find("Nummer [     ]"), std::string::npos) << ScreenDump(); })
      .Type("1")
      .Key(key::Enter)
      .Check([this] {
        EXPECT_EQ(highlighted_result(), species_line(1, "Azobe")) << ScreenDump();
        EXPECT_EQ(s_.Backend().Tones().size(), tones_before_) << "no beep";
      })
      .Key(key::F2)
      .Type("10003")
      .Check([] { EXPECT_EQ(highlighted_result(), species_line(10003, "Ipe")) << ScreenDump(); })
      .Key(key::F2)
      .Type("99")
      .Key(key::Enter)
      .Check([this] {
        // 99 is not in the list, so the highlight stays on the species found before and one tone
        // is added to the count.
        EXPECT_EQ(highlighted_result(), species_line(10003, "Ipe")) << "a number not selected stays put";
        EXPECT_EQ(s_.Backend().Tones().size(), tones_before_ + 1) << "a beep";
      })
      .Key(key::Esc);
  ExpectSelected(AllNumbers());
  Finish();
}

TEST_F(Dialogue, NumberEntryLeavesTheKeyLegendWhole) {
  // The number entry is drawn on row 23 over the legend. The whole row is compared, 28 characters
  // between its two borders, so leftovers of the prompt show up.
  const std::string legend = "\xBA" + PadRight("Esc=Hoofdmenu  F10=Keuzemenu", 28) + "\xBA";
  Characteristics()
      .Key(key::F10)
      .Key(key::F2)
      .Type("49")
      .Key(key::Enter)
      .Check([&] { EXPECT_EQ(TextAt(26, 23, 30), legend) << ScreenDump(); })
      .Key(key::Esc);
  Finish();
}

TEST_F(Dialogue, EscInTheActionMenuReturnsToTheSameSpecies) {
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::Down, key::F10})
      .Check([] {
        EXPECT_EQ(TextAt(59, 21, 20), "Selectie verwijderen") << ScreenDump();
        EXPECT_EQ(AttrAt(59, 17), 0x70) << "the menu opens on its first item";
      })
      .Keys({key::Up, key::Esc})
      .Check([] {
        // Up went from the first item to the last, which removes the selection. Esc there must
        // close the menu without carrying it out.
        EXPECT_FALSE(ScreenContains("Selectie verwijderen")) << ScreenDump();
        EXPECT_EQ(highlighted_result(), species_line(4, "Douglas"));
        EXPECT_EQ(Help_Context, 8);
      })
      .Key(key::Down)
      .Check([] { EXPECT_EQ(highlighted_result(), species_line(5, "Eiken")) << "the list carries on"; })
      .Key(key::Esc);
  // All species are still selected, which proves that the item under the highlight was not run.
  ExpectSelected(AllNumbers());
  Finish();
}

// The action menu's items stand at column 59 from row 17.
TEST_F(Dialogue, AClickInTheActionMenuChoosesTheItemUnderThePointer) {
  // The highlight is on the third species when the menu opens. The click at row 18 falls on the
  // second item, one below row 17, and needs no Enter after it.
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::F10})
      .MouseClickAt(0, 65, 18)  // Deze printen
      .Wait(1)
      .Check([this] {
        EXPECT_EQ(PrintedSheets(PrinterFile(s_)), (std::vector<int32_t>{3})) << ScreenDump();
        // Printing ends in the list and not in the menu, with the printed species still
        // highlighted.
        EXPECT_EQ(highlighted_result(), species_line(3, "Ceder"));
      })
      .Key(key::Esc);
  ExpectSelected(AllNumbers());
  Finish();
}

TEST_F(Dialogue, PrintingOneAndAllReturnsToTheHighlightedSpecies) {
  // Two steps down reach species 3. In the menu the first item is highlighted, so one step down
  // prints this species and, further on, two steps print all.
  Characteristics()
      .Key(key::F10)
      .Keys({key::Down, key::Down, key::F10, key::Down, key::Enter})  // Deze printen
      .Wait(1)  // keys typed while printing are dropped
      .Check([this] {
        EXPECT_EQ(PrintedSheets(PrinterFile(s_)), (std::vector<int32_t>{3}));
        EXPECT_EQ(highlighted_result(), species_line(3, "Ceder")) << ScreenDump();
      })
      .Keys({key::F10, key::Down, key::Down, key::Enter})  // Alle printen
      .Wait(1)
      .Check([this] {
        // The printer file grows during the run, so the sheet of the first print still stands
        // before those of the second.
        std::vector<int32_t> expected{3};
        for (int32_t n : AllNumbers()) expected.push_back(n);
        EXPECT_EQ(PrintedSheets(PrinterFile(s_)), expected) << "in number order";
        EXPECT_EQ(highlighted_result(), species_line(3, "Ceder")) << ScreenDump();
        // A print that runs to its end must leave the abort flag unset.
        EXPECT_FALSE(PrintAborted);
      })
      .Key(key::Esc);
  ExpectSelected(AllNumbers());
  Finish();
}

TEST_F(Dialogue, ClearingEmptiesTheCriteriaAndTheFamilyMarks) {
  // A family and a durability value are both set, because clearing has to undo two kinds of
  // criteria: marks on the family records and a bit in the pattern.
  Characteristics().Keys({key::Enter, key::Right, key::Right, key::Enter, key::F10});  // family 1
  s_.Keys({key::Right, key::Enter});
  TickFirstValue(s_, PDurability);
  s_.Key(key::F10)
      .Check([] { EXPECT_EQ(result_line(8), species_line(1, "Azobe")) << ScreenDump(); })
      .Keys({key::F10, key::Up, key::Enter});  // Selectie verwijderen
  // Up wraps from the first menu item to the last, which clears everything and ends the dialogue.
  // That is why "K" is typed again below to open it anew.
  ExpectSelected({}).Check([] {
    EXPECT_TRUE(MarkedFamilies().empty());
    EXPECT_EQ(+FirstCriteria.Pattern.Properties[PDurability - 1], 0u);
  });
  // The reopened pages must be blank too: dots on the family lines and fill characters in the
  // durability field.
  s_.Type("K")
      .Check([] { EXPECT_EQ(TextAt(10, 15, 25), std::string(25, '.')) << ScreenDump(); })
      .Key(key::Right)
      .Check([] { EXPECT_EQ(TextAt(61, 7, 19), std::string(19, Fill)) << ScreenDump(); })
      .Key(key::Esc);
  Finish();
}

}  // namespace
