// A newcomer's round on the shipped handbook: a species entered with a
// growth area, an other name with its countries, a botanical name with its
// family, property values and applications; found again and changed under
// Wijzigen; deleted. The database passes the tool's check after each step.
#include <filesystem>

#include "cli/dispatch.h"
#include "maint/handbook.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const WoodFiles[] = {"houtnaam.dta", "houtnaam.idx", "houtnr.idx",   "selectie.idx",
                                  "houtland.dta", "houtland.idx", "Synoniem.dta", "Synoniem.idx",
                                  "Synoninr.idx", "Botanie.dta",  "Botanie.idx",  "Botaninr.idx",
                                  "Landen.dta",   "Landen.idx",   "Landennr.idx", "Familie.dta",
                                  "Familie.idx"};

// Runs one step in a scenario of its own on the files in dir, which then
// holds the files the step left.
void step(const fs::path& dir, const std::function<void(Scenario&)>& keys) {
  Scenario s;
  for (const char* f : WoodFiles) s.CopyIn(dir / f);
  keys(s);
  s.Type("S");
  ASSERT_EQ(s.Run({"INVOEREN"}), 0);
  EXPECT_EQ(DatabaseProblems(s.Dir()), "");
  for (const char* f : WoodFiles) fs::copy_file(s.File(f), dir / f, fs::copy_options::overwrite_existing);
}

// Opens the tables in dir for the duration of fn.
void in_database(const fs::path& dir, const std::function<void()>& fn) {
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  WithDatabase(fn);
  fs::current_path(old);
}

TEST(ShippedHandbook, EnterFindChangeAndDeleteASpecies) {
  TempDir round("maint_round");
  const fs::path dir = round.Path();
  std::ostringstream out, err;
  ASSERT_EQ(RunTool({"import", dir.string(), (fs::path(TARVELO_SOURCE_DIR) / "data").string()}, out, err), 0)
      << err.str();

  step(dir, [](Scenario& s) {
    s.Key(key::Enter)
        .Keys({key::End, key::Up, key::Up, key::Enter})
        .Check([] { EXPECT_EQ(TextAt(18, 3, 3), std::string("295")) << ScreenDump(); })
        .Key(key::Enter)
        .Type("Proefhout")
        .Keys({key::Enter, key::F4, key::Enter})            // growth area: the first country
        .Keys({key::Enter, key::F4, key::Enter})            // other name: the first one
        .Keys({key::F7, key::Enter, key::Enter, key::F10})  // used in the first two countries
        .Keys({key::Enter, key::F4, key::Enter})            // botanical name: the first one
        .Keys({key::F7, key::Down, key::Enter})             // with the family after its own
        .Keys({key::Tab, key::Space, key::Enter})           // Aanvoervormen: Vezelhout
        .Keys({key::Tab, key::Enter})                       // page 3: box 1
        .Key(key::F10)
        .Type("J");
  });
  in_database(dir, [] {
    ASSERT_TRUE(ReadSpecies(295));
    EXPECT_EQ(Species.TradeName.Str(), "Proefhout");
    EXPECT_EQ(+Species.Properties[0], 1u);
    EXPECT_EQ(+Species.Applications[0], 1u);
    EXPECT_FALSE(CountrySetEmpty(CountrySet(Species.GrowthAreas)));
    EXPECT_EQ(LinksOf(295).size(), 2u);
  });

  step(dir, [](Scenario& s) {
    s.Key(key::Enter)
        .Type("W")
        .Key(key::End)
        .Check([] { EXPECT_TRUE(ScreenContains("   295  Proefhout")) << ScreenDump(); })
        .Keys({key::Enter, key::Enter, key::AltD})
        .Type("Proefhout, veranderd")
        .Key(key::F10)
        .Type("J")
        .Key(key::Esc);
  });
  in_database(dir, [] {
    ASSERT_TRUE(ReadSpecies(295));
    EXPECT_EQ(Species.TradeName.Str(), "Proefhout, veranderd");
  });

  step(dir, [](Scenario& s) { s.Key(key::Enter).Type("V").Keys({key::End, key::Enter}).Type("J").Key(key::Esc); });
  in_database(dir, [] {
    EXPECT_FALSE(ReadSpecies(295));
    EXPECT_TRUE(LinksOf(295).empty());
    EXPECT_EQ(LiveRecords(houtnaam), 294);
  });
}

}  // namespace
