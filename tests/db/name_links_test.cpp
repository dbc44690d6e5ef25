// The name-link operations without a screen, as the data sheet reads them,
// and the texts and boxes made from a species' masks.
#include "maint/handbook.h"
#include "db/name_links.h"
#include "maint/species_masks.h"
#include "support/temp_dir.h"

namespace {

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeHandbook();
    InitEngine();
    Error_Exit = [] {};
    OpenAllTables([] {});
  }
  void TearDown() override { CloseAllTables(); }

  // Built before SetUp and destroyed after TearDown, so the tables are closed before the directory
  // object goes.
  TempDir dir_{"name_links", true};
};

TEST_F(Links, ReadersGiveTheNamesOfTheSpeciesInTheBuffer) {
  AddLink(1, LinkOtherName, 2, {6, 4});
  AddLink(1, LinkOtherName, 77);  // its name is missing
  AddLink(1, LinkOtherName, 1);
  AddLink(1, LinkBotanical, 1);
  AddLink(1, LinkBotanical, 2);
  AddBotanical(3, "Zonder familie", 50);
  AddLink(1, LinkBotanical, 3);
  AddLink(2, LinkOtherName, 3);
  ASSERT_TRUE(ReadSpecies(1));

  EXPECT_EQ(GrowthAreaNames(), (std::vector<std::string>{"Duitsland", "Frankrijk"}));
  const auto others = SpeciesOtherNames();
  // Three other names are linked but two come back: the link to 77 is skipped. They come in the
  // order 1, 2, although 2 was linked first.
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].Name, "Chene");
  EXPECT_TRUE(others[0].Countries.empty());
  EXPECT_EQ(others[1].Name, "Eiche");
  EXPECT_EQ(others[1].Countries, (std::vector<std::string>{"Duitsland", "Frankrijk"}));
  const auto botanical = SpeciesBotanicalNames();
  ASSERT_EQ(botanical.size(), 3u);
  EXPECT_EQ(botanical[0].Family, "Fagaceae");
  EXPECT_EQ(botanical[1].Name, "Khaya ivorensis");
  EXPECT_EQ(botanical[1].Family, "Meliaceae");
  // A missing family does not drop the name as a missing other name does: the entry stays, with
  // HasFamily false.
  EXPECT_FALSE(botanical[2].HasFamily);
  EXPECT_EQ(LiveRecords(houtland), 7) << "the readers write nothing";
}

TEST_F(Links, StepsStayWithinTheSpeciesAndKind) {
  AddLink(1, LinkOtherName, 1);
  AddLink(1, LinkOtherName, 2);
  AddLink(1, LinkBotanical, 1);
  AddLink(2, LinkOtherName, 1);
  ASSERT_TRUE(ReadSpecies(1));
  FirstNameLink(LinkOtherName);
  ASSERT_TRUE(Found);
  NextNameLink(LinkOtherName);
  ASSERT_TRUE(Found);
  // The unary plus passes a copy, because EXPECT_EQ takes references and a packed record member
  // cannot be bound to one.
  EXPECT_EQ(+NameLink.NameNumber, 2);
  NextNameLink(LinkOtherName);
  EXPECT_FALSE(Found) << "the botanical link is another kind";
  EXPECT_EQ(+NameLink.NameNumber, 2);
  EXPECT_EQ(+NameLink.Kind, LinkOtherName) << "the current link stays";
  // Starts from the link that the failed step left in NameLink, so going back from 2 gives 1.
  PrevNameLink(LinkOtherName);
  ASSERT_TRUE(Found);
  EXPECT_EQ(+NameLink.NameNumber, 1);
  PrevNameLink(LinkOtherName);
  EXPECT_FALSE(Found);
}

TEST_F(Links, AddingALinkTwiceKeepsOne) {
  ASSERT_TRUE(ReadSpecies(1));
  // AddNameLink is given only the kind; the species and the name come from the records read here,
  // so both must be current before the call.
  TableSearch(Synoniem, 2, NumStr(2, 5));
  AddNameLink(LinkOtherName);
  AddNameLink(LinkOtherName);
  EXPECT_EQ(LinksOf(1), std::vector<std::string>{"1:2"});
}

TEST_F(Links, MovingLinksToAnotherNumberDoesNotDoubleALinkItHasAlready) {
  AddLink(1, LinkOtherName, 1, {3});
  AddLink(1, LinkBotanical, 2);
  AddLink(9, LinkBotanical, 2);  // left behind earlier
  MoveSpeciesLinks(1, 9);
  EXPECT_TRUE(LinksOf(1).empty());
  EXPECT_EQ(LinksOf(9), (std::vector<std::string>{"1:1", "2:2"}));
  // The key is the species number in five places, the kind in one and the name number in five: 9,
  // 1, 1.
  TableSearch(houtland, 1, "    91    1");
  ASSERT_TRUE(Found);
  EXPECT_TRUE(InCountrySet(CountrySet(NameLink.Countries), 3)) << "the countries go along";
  DeleteSpeciesLinks(9);
  EXPECT_EQ(LiveRecords(houtland), 0);
}

struct MaskCase {
  int property;
  PropertyMask mask;
  std::string text;
};

TEST_F(Links, MasksBecomeTheTextsAndBoxesOfTheForm) {
  // Bit 0 is the first item, so 1u << 2 gives "3 ". A text stops at 20 characters: mask 0xF breaks
  // off inside its third item.
  const MaskCase cases[] = {
      {1, 1u | (1u << 8), "Vezelhout Plaatmater"},
      {18, 1u << 2, "3 "},
      {5, 0, ""},
      {10, 0xF, "Fijn Matig fijn Mati"},
  };
  std::memset(&Species, 0, sizeof Species);
  // Properties counts from 0 and PropertyTexts from 1, hence the minus one here and none in the
  // check.
  for (const auto& c : cases) Species.Properties[c.property - 1] = c.mask;
  // 32 is bit 5, so item 6 of group 1, which is box 6.
  Species.Applications[0] = 32;    // Trappen
  Species.Applications[9] = 256;   // Diversen of group 10, box 64
  ShowSpeciesMasks();
  for (const auto& c : cases) EXPECT_EQ(PropertyTexts[static_cast<size_t>(c.property)], c.text) << c.property;
  EXPECT_EQ(ApplicationBoxes[6], "\x10");
  EXPECT_EQ(ApplicationBoxes[64], "\x10");
  EXPECT_EQ(ApplicationBoxes[5], " ");

  ApplicationBoxes[6] = " ";
  ApplicationBoxes[27] = "\x10";  // Fineer, group 5 item 1
  ApplicationBoxes[28] = "x";     // not a tick
  StoreApplicationBoxes();
  EXPECT_EQ(+Species.Applications[0], 0u);
  EXPECT_EQ(+Species.Applications[4], 1u);
  // Box 64 was left as ShowSpeciesMasks set it, so its bit comes back unchanged.
  EXPECT_EQ(+Species.Applications[9], 256u);
}

}  // namespace
