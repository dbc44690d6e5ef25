// like on a small handbook where the right substitute is described in few
// aspects and a wrong one in many: only what both describe may count, and a
// score resting on few aspects ranks below a good one resting on many.
#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

// 1 the reference; 5 agrees in eight of its ten aspects and is a neighbour in
// a ninth; 2 says little, all of it the same, and is of the same genus; 3
// describes all ten and agrees in four; 4 agrees in the one aspect it has.
// 2 and 5 share their first five letters, 5 being first by whole name.
const char* const kSpecies =
    "nummer: 1\nhandelsnaam: Referentie\ngroeigebieden: Kameroen\n"
    "Kleur kernhout: Bruin\nDraad: Rechte draad\nNerf: Fijn\nDrogen: Langzaam\nDuurzaamheidsklasse: 2\n"
    "Volumieke massa 12% vocht: 700 - 800\nBuigsterkte: 100 - 120\nDruksterkte: 60 - 80\n"
    "Hardheid langsvlak: 5000 - 6000\nBINNEN: Trappen\n\n"
    "nummer: 2\nhandelsnaam: Houtsoort zeker\n"
    "Duurzaamheidsklasse: 2\nVolumieke massa 12% vocht: 700 - 800\nBuigsterkte: 100 - 120\n\n"
    "nummer: 3\nhandelsnaam: Verkeerde\n"
    "Kleur kernhout: Bruin\nDraad: Rechte draad\nNerf: Fijn\nDrogen: Snel\nDuurzaamheidsklasse: 5\n"
    "Volumieke massa 12% vocht: 300 - 400\nBuigsterkte: <- 60\nDruksterkte: <- 40\n"
    "Hardheid langsvlak: <- 2000\nBINNEN: Trappen\n\n"
    "nummer: 4\nhandelsnaam: Weinig\nKleur kernhout: Bruin\n\n"
    "nummer: 5\nhandelsnaam: Houtsoort bijna\n"
    "Kleur kernhout: Bruin\nDraad: Rechte draad\nNerf: Fijn\nDrogen: Snel\nDuurzaamheidsklasse: 3\n"
    "Volumieke massa 12% vocht: 700 - 800\nBuigsterkte: 100 - 120\nDruksterkte: 60 - 80\n"
    "Hardheid langsvlak: 5000 - 6000\nBINNEN: Trappen\n";

class LikeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("like_test");
    InitEngine();
    Reset_Errors();
    db_ = (temp_->Path() / "db").string();
    const fs::path src = temp_->Path() / "src";
    WriteFiles(src, {{"landen.csv", "nummer;naam\n1;Kameroen\n"},
                      {"families.csv", "nummer;naam\n1;Fabaceae\n2;Ochnaceae\n"},
                      {"botanie.csv", "nummer;naam;familie\n1;Testia alta;Fabaceae\n2;Testia minor;Fabaceae\n"
                                      "3;Anderia nova;Ochnaceae\n"},
                      {"synoniemen.csv", "nummer;naam\n"},
                      {"namen.csv", "soort;type;naam;landen\n1;botanisch;Testia alta;\n2;botanisch;Testia minor;\n"
                                    "3;botanisch;Anderia nova;\n"},
                      {"soorten.txt", kSpecies}});
    ASSERT_TRUE(ImportFixture(db_, src));
  }
  void TearDown() override { temp_.reset(); }

  std::optional<TempDir> temp_;
  std::string db_;
};

TEST_F(LikeTest, RanksByWhatBothDescribeWeighedByHowMuchThatIs) {
  const CliResult r = RunCli({"like", db_, "Referentie", "--csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Nummer,Handelsnaam,Score,Aspecten,Verschilt in\r\n"
            "5,Houtsoort bijna,85,10,Drogen: Snel\r\n"
            "2,Houtsoort zeker,100,4,\r\n"
            "3,Verkeerde,36,11,Drogen: Snel; Duurzaamheidsklasse: 5; Volumieke massa 12% vocht: 300 - 400; "
            "Buigsterkte: <- 60; Druksterkte: <- 40; Hardheid langsvlak: <- 2000\r\n"
            "4,Weinig,100,1,\r\n");
}

TEST_F(LikeTest, AnswersAreInTheOrderOfWholeTradeNames) {
  const CliResult r = RunCli({"query", db_, "--csv"});
  EXPECT_EQ(r.out,
            "Nummer,Handelsnaam\r\n5,Houtsoort bijna\r\n2,Houtsoort zeker\r\n1,Referentie\r\n3,Verkeerde\r\n"
            "4,Weinig\r\n");
}

}  // namespace
