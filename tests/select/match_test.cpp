// The matching of the species against the criteria, the clearing of the
// selection and the selection through a name, on the selection handbook
// without the screens around them.
#include <cstring>
#include <optional>

#include "select/match.h"
#include "select/name_lookup.h"
#include "select/progress.h"
#include "select/selection.h"
#include "select/selection_handbook.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace {

// Runs the matching, clearing and name selection directly on open tables, with no scenario of
// typed keys. SetUp builds the selection handbook in a temporary directory and opens its tables;
// the tests then set marks and criteria, call one selection routine and read the result back from
// the Selected flags. The parameterised fixtures below reuse this setup, one for criteria and one
// for the progress window. TearDown adds checks to each test: the selection index agrees with the
// flags, no window is left open, and the files pass the database check.
class Matching : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dir_.emplace("match_test", true);
    MakeSelectionHandbook();
    InitEngine();
    Error_Exit = [] {};
    OpenAllTables([] {});
  }
  void TearDown() override {
    // The order matters: comparing flags with index walks the open tables, the file check reads
    // the directory after they are closed, and dir_ is let go last because that check still needs
    // its path.
    EXPECT_EQ(SelectionIndexDisagreement(), "");
    EXPECT_EQ(Window_Count(), 0) << "the progress window is closed";
    CloseAllTables();
    EXPECT_EQ(SelectionDatabaseProblems(dir_->Path()), "");
    dir_.reset();
    ToolkitTest::TearDown();
  }

  // Family is the record buffer that TableSearch fills and TableUpdate writes back, so the search
  // must come first. A failed ASSERT_TRUE returns only from this helper; the calling test goes on.
  static void MarkFamily(int16_t number) {
    TableSearch(Familie, 1, NumStr(number, 4));
    ASSERT_TRUE(Found);
    Family.Selected = 1;
    TableUpdate(Familie);
  }

  std::optional<TempDir> dir_;
};

// An empty criteria function leaves the criteria zeroed. The expected numbers must be in ascending
// order, because SelectedNumbers walks the species in number order and the vectors are compared
// element by element.
struct MatchCase {
  const char* name;
  std::function<void(CriteriaSet&)> criteria;
  std::vector<int16_t> marked_families;
  std::vector<int32_t> expected;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// Replaces the whole set instead of adding to it, so a second call on the same criteria forgets
// the countries of the first.
void areas(CountrySet& set, std::initializer_list<int> countries) {
  CountrySet s{};
  for (int n : countries) AddToCountrySet(s, n);
  set = s;
}

class MatchCases : public Matching, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchCases, SelectsExactlyTheSpeciesThatMeetEveryKind) {
  const MatchCase& c = GetParam();
  // Marked families are a criterion kept in the database, not in CriteriaSet, so they must be
  // written before MatchSpecies runs.
  for (int16_t f : c.marked_families) MarkFamily(f);
  CriteriaSet criteria;
  std::memset(&criteria, 0, sizeof criteria);
  if (c.criteria) c.criteria(criteria);
  MatchSpecies(true, criteria);
  EXPECT_EQ(SelectedNumbers(), c.expected);
}

// Family 1 reaches species 1 and 6 through botanical names 1 and 3. Name countries 3 and 5 alone
// would give 1, 3, 7 and 12, since other name 2 is used in country 5; with family 1 also marked
// only species 1 meets both.
INSTANTIATE_TEST_SUITE_P(
    Criteria, MatchCases,
    ::testing::Values(
        MatchCase{"NoCriterionSelectsAll", nullptr, {}, AllNumbers()},
        // Species 3 has no durability class at all, 5 only class 3.
        MatchCase{"EitherValueOfOneProperty",
                  [](CriteriaSet& c) { c.Pattern.Properties[PDurability - 1] = 0b11; }, {}, {1, 2, 4}},
        MatchCase{"TwoPropertiesBothRequired",
                  [](CriteriaSet& c) {
                    // Values within one property are alternatives: Douglas has 0b101, which shares
                    // bit 0 with 0b11. That leaves 1, 2 and 4, and of these only Bangkirai has
                    // grain bit 0; Douglas has bit 1.
                    c.Pattern.Properties[PDurability - 1] = 0b11;
                    c.Pattern.Properties[PGrain - 1] = 0b1;
                  },
                  {}, {2}},
        MatchCase{"EitherApplicationGroup",
                  [](CriteriaSet& c) {
                    // Groups are alternatives too, unlike properties: Bangkirai meets only the
                    // first of these and Azobe and Douglas only the second, yet all three are
                    // selected.
                    c.Pattern.Applications[0] = 1u << 5;
                    c.Pattern.Applications[1] = 0b10;
                  },
                  {}, {1, 2, 4}},
        // Azobe has the joinery of group 2 but does not grow in Duitsland.
        MatchCase{"GrowthAreasStillRequiredAfterAnApplicationGroup",
                  [](CriteriaSet& c) {
                    c.Pattern.Applications[1] = 0b10;
                    c.Pattern.Applications[5] = 0b1;
                    // The groups give 1, 4 and 5; country 4 then drops Azobe, whose only area is
                    // 7.
                    areas(c.Pattern.GrowthAreas, {4});
                  },
                  {}, {4, 5}},
        // Iroko's botanical name points to a family that does not exist.
        MatchCase{"MarkedFamilyAlone", nullptr, {1}, {1, 6}},
        MatchCase{"MarkedFamilyOfNoSpecies", nullptr, {8}, {}},
        MatchCase{"NameUsedInAWantedCountry", [](CriteriaSet& c) { areas(c.NameCountries, {3}); }, {}, {1}},
        MatchCase{"NameCountriesAndFamily", [](CriteriaSet& c) { areas(c.NameCountries, {3, 5}); }, {1}, {1}},
        MatchCase{"CountriesInALaterMask", [](CriteriaSet& c) { areas(c.Pattern.GrowthAreas, {40, 155}); }, {},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Matching, NarrowingKeepsUnselectedSpeciesOut) {
  CriteriaSet criteria;
  std::memset(&criteria, 0, sizeof criteria);
  criteria.Pattern.Properties[PDurability - 1] = 0b11;
  MatchSpecies(true, criteria);
  ASSERT_EQ(SelectedNumbers(), (std::vector<int32_t>{1, 2, 4}));

  // Eiken grows in Duitsland too but was not selected before.
  std::memset(&criteria, 0, sizeof criteria);
  areas(criteria.Pattern.GrowthAreas, {4});
  MatchSpecies(false, criteria);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int32_t>{4}));

  // Douglas grows in 4 and 6, so narrowing by 9 leaves nothing; an empty result must stay empty
  // and not fall back to all species.
  areas(criteria.Pattern.GrowthAreas, {9});
  MatchSpecies(false, criteria);
  EXPECT_TRUE(SelectedNumbers().empty());
}

TEST_F(Matching, ANewSelectionReplacesTheOldOne) {
  CriteriaSet criteria;
  std::memset(&criteria, 0, sizeof criteria);
  areas(criteria.Pattern.GrowthAreas, {4});
  MatchSpecies(true, criteria);
  // Area 4 selected 4 and 5, area 7 belongs to Azobe. Narrowing would give an empty list here and
  // adding would give 1, 4 and 5, so only a real replacement passes.
  areas(criteria.Pattern.GrowthAreas, {7});
  MatchSpecies(true, criteria);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int32_t>{1}));
}

TEST_F(Matching, ClearSelectionEmptiesFlagsMarksAndBothSets) {
  MarkFamily(1);
  MarkFamily(8);
  MatchSpecies(true, FirstCriteria);
  // Filled in after the matching, so that both sets hold something to clear without influencing
  // which species were selected.
  FirstCriteria.Pattern.Properties[0] = 5;
  AddToCountrySet(ExtraCriteria.NameCountries, 3);
  ClearSelection();
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_TRUE(MarkedFamilies().empty());
  const CriteriaSet empty{};
  EXPECT_EQ(std::memcmp(&FirstCriteria, &empty, sizeof empty), 0);
  EXPECT_EQ(std::memcmp(&ExtraCriteria, &empty, sizeof empty), 0);
}

TEST_F(Matching, SelectByNameMarksEveryCarrierAndRemovesNoMark) {
  TableSearch(houtnaam, 2, NumStr(1, 5));
  Species.Selected = 1;
  TableUpdate(houtnaam);
  // The key is the kind of name, 1 for other names and 2 for botanical ones, followed by the
  // number in five positions. Other name 2 is carried by 3, 7 and 12, which join the mark already
  // on 1.
  SelectByName("1    2");
  EXPECT_EQ(SelectedNumbers(), (std::vector<int32_t>{1, 3, 7, 12}));
  SelectByName("2    1");  // Lophira alata: Azobe, already marked
  SelectByName("1    3");  // carried by no species
  // Botanical name 2 belongs to Douglas, so this adds 4; read as an other name it would add
  // nothing new.
  SelectByName("2    2");  // the number of an other name, but as a botanical name
  EXPECT_EQ(SelectedNumbers(), (std::vector<int32_t>{1, 3, 4, 7, 12}));
}

struct ScanCase {
  const char* name;
  std::function<void()> prepare, scan;
  const char* title;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ProgressShown : public Matching, public ::testing::WithParamInterface<ScanCase> {};

// A scan reads no key, so only its own showing puts the window on the terminal.
TEST_P(ProgressShown, TheWindowAndItsBarReachTheTerminalDuringTheScan) {
  std::vector<std::string> shown;
  if (GetParam().prepare) GetParam().prepare();
  // Installed after prepare, so that only the windows of the scan under test are recorded.
  backend_.OnPresent([&] {
    if (Window_Count() > 0) shown.push_back(Row(19) + "\n" + Row(20));
  });
  GetParam().scan();
  // The callback holds a reference to the local vector, so it must be removed before the test body
  // ends.
  backend_.OnPresent({});
  // Has to be fatal, as front() on an empty vector is undefined.
  ASSERT_FALSE(shown.empty()) << "nothing was shown while the scan ran";
  EXPECT_NE(shown.front().find(GetParam().title), std::string::npos) << shown.front();
  EXPECT_NE(shown.front().find("\xB1"), std::string::npos) << shown.front();
}

INSTANTIATE_TEST_SUITE_P(
    Scans, ProgressShown,
    ::testing::Values(
        ScanCase{"MatchSpecies", nullptr, [] { MatchSpecies(true, FirstCriteria); }, "Selecteren.   Moment"},
        ScanCase{"ClearSelection", [] { MatchSpecies(true, FirstCriteria); }, [] { ClearSelection(); },
                 "Selectie verwijderen.   Moment"},
        ScanCase{"SelectByName", nullptr, [] { SelectByName("1    2"); }, "Selecteren.   Moment"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressColumn, RoundsHalvesUpAndStaysInsideTheFrame) {
  // The expected columns follow 3 + 74 * i / n, from 3 to 77. 1 of 148 is exactly half a column
  // and rounds up to 4, 1 of 149 falls just short and stays at 3; 3 of 2 is held at 77, and a
  // total of 0 gives 3.
  struct Case {
    int32_t i, n;
    int column;
  } cases[] = {{0, 10, 3}, {1, 1, 77}, {1, 2, 40}, {1, 148, 4}, {1, 149, 3}, {5, 10, 40}, {3, 2, 77}, {1, 0, 3}};
  for (const Case& c : cases) EXPECT_EQ(ProgressColumn(c.i, c.n), c.column) << c.i << " of " << c.n;
}

}  // namespace
