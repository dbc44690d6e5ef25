// What the form refuses or keeps where a careless form would lose data: a
// number another species has, an empty number, a 32nd country, countries
// alike in name, names and families that are missing, a stop mid-form.
#include "maint/handbook.h"
#include "platform/halt.h"

namespace {

using Refusals = Maintenance;

// The field being edited is recognised by its colour, so x and y must lie inside that field.
bool Current(int x, int y) { return AttrAt(x, y) == EditAttr; }
// Looks for the text anywhere on the row, so a message may move sideways without failing a test.
bool row_has(int y, const std::string& text) { return Row(y).find(text) != std::string::npos; }

// Counts the members by asking for each number from 1 to 155; a country outside that range would
// not be counted.
int area_count(const CountrySet& set) {
  int n = 0;
  for (int i = 1; i <= 155; ++i) n += InCountrySet(set, i);
  return n;
}

class TakenNumber : public Maintenance, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(TakenNumber, IsRefusedByEveryKeyThatLeavesTheField) {
  // The form offers 3. Backspace removes it and the 2 typed is the number of Mahonie.
  NewSpecies()
      .Key(key::Backspace)
      .Type("2")
      .Key(GetParam())
      .Check([] { EXPECT_TRUE(row_has(23, "Nummer 2 heeft al een andere houtsoort")) << ScreenDump(); })
      .Key(key::Space)
      .Check([] {
        EXPECT_TRUE(Current(18, 3)) << ScreenDump();
        // The refused number stays in the field for correction; it is not replaced by the one
        // first offered.
        EXPECT_EQ(TextAt(18, 3, 2), std::string("2") + Fill);
      })
      .Keys({key::Backspace, key::Backspace})
      .Type("8")
      .Key(key::F10)
      .Type("J");
  Finish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(8));
    ASSERT_TRUE(ReadSpecies(2));
    EXPECT_EQ(Species.TradeName.Str(), "Mahonie");
    // The three species at the start and the new one under 8. Mahonie, checked above, was not
    // overwritten.
    EXPECT_EQ(LiveRecords(houtnaam), 4);
  });
}

// Without a name function GoogleTest numbers these cases 0 to 5, in the order of the keys here.
INSTANTIATE_TEST_SUITE_P(Keys, TakenNumber,
                         ::testing::Values(key::Enter, key::Tab, key::Esc, key::F10, key::Up, key::Down));

TEST_F(Refusals, EmptyNumberIsRefusedAndEscOnTheMessagePutsTheNumberBack) {
  // AltD empties the field, and Esc on the message brings 3 back. Typing 0 makes 30; two Lefts and
  // another 0 overwrite the first digit, giving 00. A check for an empty field alone would let
  // that through.
  NewSpecies()
      .Key(key::AltD)
      .Key(key::Tab)
      .Check([] { EXPECT_TRUE(row_has(23, "Waarde moet tussen 1 en 99999 liggen")) << ScreenDump(); })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(TextAt(18, 3, 2), std::string("3") + Fill) << ScreenDump(); })
      .Type("0")  // 30 is free
      .Key(key::Left)
      .Key(key::Left)
      .Type("0")  // 00: zero
      .Key(key::Enter)
      .Check([] { EXPECT_TRUE(row_has(23, "Waarde moet tussen 1 en 99999 liggen")) << ScreenDump(); })
      .Key(key::Esc)
      .Key(key::Esc)
      .Type("J");
  Finish();
  WithDatabase([] { EXPECT_EQ(LiveRecords(houtnaam), 3); });
}

TEST_F(Refusals, InsertModeCannotCarryATakenNumberIntoTheNextField) {
  WithDatabase([] { AddSpecies(12345, "Vol"); });
  // Five digits fill the number field, and the form then leaves it without a key such as Enter.
  // That way out has to pass the same check as the keys do.
  NewSpecies()
      .Key(key::AltD)
      .Key(key::Ins)
      .Type("12345")  // the last digit moves on to the trade name
      .Check([] {
        EXPECT_TRUE(row_has(23, "Nummer 12345 heeft al een andere houtsoort")) << ScreenDump();
      })
      .Key(key::Space)
      .Check([] { EXPECT_TRUE(Current(18, 3)) << ScreenDump(); })
      .Key(key::Esc)
      .Check([] { EXPECT_TRUE(row_has(23, "Nummer 12345 heeft al een andere houtsoort")) << ScreenDump(); })
      .Key(key::Esc)  // on the message: the number in the buffer comes back
      .Key(key::Esc)
      .Type("J");
  Finish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(12345));
    // Vol still holds its own number and name, so the refused entry did not replace it.
    EXPECT_EQ(Species.TradeName.Str(), "Vol");
  });
}

struct RenumberCase {
  const char* name;
  // The key that ends the form. Both end questions are answered with J, so one test body serves
  // both cases.
  uint8_t ending;
  // The number under which the links and the record must be found afterwards.
  int32_t links_under;
};
void PrintTo(const RenumberCase& c, std::ostream* os) { *os << c.name; }

class Renumber : public Maintenance, public ::testing::WithParamInterface<RenumberCase> {};

TEST_P(Renumber, TheLinksFollowTheNumberOfTheSpecies) {
  WithDatabase([] {
    AddLink(1, LinkOtherName, 1);
    AddLink(1, LinkBotanical, 1);
    AddLink(2, LinkOtherName, 2);
  });
  const RenumberCase c = GetParam();
  // Enter opens Eiken, Backspace and 7 change its number from 1 to 7, and Enter leaves the field.
  // After the ending key and J, the last Esc closes the species list.
  ModifySpecies().Key(key::Enter).Key(key::Backspace).Type("7").Key(key::Enter).Key(c.ending).Type("J").Key(key::Esc);
  Finish();
  WithDatabase([c] {
    EXPECT_EQ(LinksOf(c.links_under), (std::vector<std::string>{"1:1", "2:1"}));
    // The number not used must have no links: 1 after F10, 7 after Esc. Otherwise links would be
    // left behind or doubled.
    EXPECT_TRUE(LinksOf(c.links_under == 1 ? 7 : 1).empty());
    EXPECT_EQ(LinksOf(2), std::vector<std::string>{"1:2"}) << "another species' links are not touched";
    EXPECT_TRUE(ReadSpecies(c.links_under));
    EXPECT_EQ(Species.TradeName.Str(), "Eiken");
  });
}

INSTANTIATE_TEST_SUITE_P(Endings, Renumber,
                         ::testing::Values(RenumberCase{"Confirmed", key::F10, 7},
                                           RenumberCase{"Abandoned", key::Esc, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Refusals, AThirtySecondCountryIsRefusedWithABeep) {
  std::vector<int> areas;
  WithDatabase([&areas] {
    // Adds countries 10 to 40 to the first nine, so that there are more than the 31 a set may be
    // given here.
    for (int16_t n = 10; n <= 40; ++n) AddCountry(n, "Land " + std::to_string(n));
    for (int n = 1; n <= 31; ++n) areas.push_back(n);
    AddSpecies(5, "Proef", areas);
  });
  ModifyLastSpecies()
      .Keys({key::Enter, key::Enter, key::F4, key::End, key::Enter})
      .Check([this] {
        EXPECT_TRUE(row_has(23, "Niet meer dan 31 landen")) << ScreenDump();
        ExpectLastTone(750);
      })
      .Key(key::Space)
      .Key(key::Tab);
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(5));
    EXPECT_EQ(area_count(CountrySet(Species.GrowthAreas)), 31);
    EXPECT_FALSE(InCountrySet(CountrySet(Species.GrowthAreas), 32));
  });
}

TEST_F(Refusals, AStoredSetOfMoreThanThirtyOneCountriesIsShownAndStoredWhole) {
  std::vector<int> areas;
  WithDatabase([&areas] {
    for (int16_t n = 10; n <= 40; ++n) AddCountry(n, "Land " + std::to_string(n));
    // Four more than the form lets a user add. The limit holds for adding and must not cut a set
    // that is already stored.
    for (int n = 1; n <= 35; ++n) areas.push_back(n);
    AddSpecies(5, "Proef", areas);
  });
  ModifyLastSpecies().Keys({key::Enter, key::Enter});
  // 34 Downs reach the last of 35 entries; the other six must leave the highlight there.
  for (int i = 0; i < 40; ++i) s_.Key(key::Down);
  s_.Check([] { EXPECT_EQ(TextAt(2, 11, 7), "Land 35") << ScreenDump(); })
      .Key(key::Tab);
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(5));
    EXPECT_EQ(area_count(CountrySet(Species.GrowthAreas)), 35);
  });
}

TEST_F(Refusals, CountriesAlikeInTheirFirstTwentyCharactersStayApart) {
  WithDatabase([] {
    // The two names differ in their 24th and last character, so a comparison of the first 20 would
    // take them for one country.
    AddCountry(41, "Nieuw-Guinea Westelijk A");
    AddCountry(42, "Nieuw-Guinea Westelijk B");
    AddSpecies(5, "Proef", {41});
  });
  ModifyLastSpecies()
      .Keys({key::Enter, key::Enter, key::F4, key::End, key::Enter})
      .Check([] { EXPECT_EQ(TextAt(2, 8, 24), "Nieuw-Guinea Westelijk B") << ScreenDump(); })
      .Key(key::Tab);
  StoreAndFinish();
  WithDatabase([] {
    ASSERT_TRUE(ReadSpecies(5));
    EXPECT_TRUE(InCountrySet(CountrySet(Species.GrowthAreas), 41));
    EXPECT_TRUE(InCountrySet(CountrySet(Species.GrowthAreas), 42));
  });
}

TEST_F(Refusals, F7OnAMissingBotanicalNameBeepsAndChangesNothing) {
  // There is no botanical name 99. The editor still has a line for the link, but nothing to show
  // on it and no record to give a family.
  WithDatabase([] { AddLink(1, LinkBotanical, 99); });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter})
      .Check([] { EXPECT_EQ(TextAt(2, 15, 50), std::string(50, '.')) << ScreenDump(); })
      .Key(key::F7)
      .Check([this] {
        EXPECT_FALSE(ScreenContains("SELECTEER EEN FAMILIE")) << ScreenDump();
        ExpectLastTone(800);
      });
  ASSERT_EQ(BreakOffAndRun(), 0);
  // The link to a name that does not exist is the fixture's own damage, and stays.
  EXPECT_EQ(DatabaseProblems(s_.Dir()).rfind("houtland.dta: koppeling 1/2/99: botanische naam 99 bestaat niet\n1 probleem", 0), 0u);
  WithDatabase([] { EXPECT_EQ(LinksOf(1), std::vector<std::string>{"2:99"}); });
}

TEST_F(Refusals, TheFamilyListOverAnEmptyFamilyTableDoesNotOpen) {
  WithDatabase([] {
    // Starts at the first record again after each delete, until none is found and the table is
    // empty.
    for (TableFirst(Familie, 1); Found; TableFirst(Familie, 1)) TableDelete(Familie);
    AddLink(1, LinkBotanical, 1);
  });
  ModifySpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::F7})
      .Check([this] {
        EXPECT_FALSE(ScreenContains("SELECTEER EEN FAMILIE")) << ScreenDump();
        ExpectLastTone(800);
      });
  ASSERT_EQ(BreakOffAndRun(), 0);
  // Botanical names whose families the fixture removed, as it left them.
  EXPECT_EQ(DatabaseProblems(s_.Dir()).rfind("Botanie.dta: botanische naam 1: familie 1 bestaat niet\n"
                                             "Botanie.dta: botanische naam 2: familie 2 bestaat niet\n2 problemen", 0), 0u);
  WithDatabase([] {
    TableSearch(Botanie, 2, NumStr(1, 5));
    ASSERT_TRUE(Found);
    // The name keeps its family number although that family is gone. Esc in an open family list
    // would have cleared it, so F7 must not count as such a choice here.
    EXPECT_EQ(+Botanical.FamilyNumber, 1);
  });
}

// A stop (SIGTERM and the like) waits for the next key read; the entry not
// yet confirmed is abandoned as with Esc.
TEST_F(Refusals, AStopDuringANewEntryLeavesNoLinkAndNoRecord) {
  NewSpecies()
      .Keys({key::Enter, key::Enter, key::Enter, key::F4, key::Enter})
      .Check([] {
        EXPECT_EQ(TextAt(40, 7, 5), "Chene") << ScreenDump();
        Stop_Requested = 1;
      })
      .Wait(100);
  // Run is called directly because the stop ends the program; no further keys for leaving the form
  // or the menu follow.
  ASSERT_EQ(s_.Run({"INVOEREN"}), 0);
  EXPECT_EQ(DatabaseProblems(s_.Dir()), "");
  WithDatabase([] {
    // Choosing Chene wrote its link at once, so the stop has to take it away again along with the
    // unfinished entry.
    EXPECT_TRUE(LinksOf(3).empty());
    EXPECT_FALSE(ReadSpecies(3));
  });
}

TEST_F(Refusals, AStopInTheLinkCountryListClearsTheMarksAndKeepsTheStoredRecord) {
  WithDatabase([] { AddLink(1, LinkOtherName, 1, {9}); });
  // The stop comes with the number changed to 7 and Albanie just marked, so both the renumbering
  // and the marks have to be undone.
  ModifySpecies()
      .Key(key::Enter)
      .Key(key::Backspace)
      .Type("7")
      .Keys({key::Enter, key::Enter, key::Enter, key::F7, key::Enter})
      .Check([] { Stop_Requested = 1; })
      .Wait(100);
  ASSERT_EQ(s_.Run({"INVOEREN"}), 0);
  EXPECT_EQ(DatabaseProblems(s_.Dir()), "");
  WithDatabase([] {
    EXPECT_TRUE(ReadSpecies(1));
    EXPECT_FALSE(ReadSpecies(7));
    // The link is back under 1 together with its record, and none is left that points to the 7
    // that was never stored.
    EXPECT_EQ(LinksOf(1), std::vector<std::string>{"1:1"});
    for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) EXPECT_FALSE(Country.Selected) << Country.Name.Str();
  });
}

}  // namespace
