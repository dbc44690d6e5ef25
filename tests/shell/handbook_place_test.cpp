// Where the program opens its handbook: the variable, the current directory
// with a database, else the user's own handbook made from the installed one.
#include "shell/handbook_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string Shipped = std::string(TARVELO_SOURCE_DIR) + "/data";

// A directory iterator gives its entries in no fixed order, so the names are sorted before they
// are compared. An empty result means that the directory exists and is empty; a missing directory
// throws.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The surroundings of one start. The environment is passed in as plain values, so the variables of
// the user who runs the tests play no part. Data and XdgDataHome stay empty unless a test sets
// them.
struct Place {
  TempDir root{"handbook_place"};
  TempDir here{"handbook_here", true};  // the current directory, empty
  HandbookEnvironment env;
  std::ostringstream err;
  Place() {
    // Only the path is set and the directory is not made. Several tests rely on this: if it exists
    // afterwards, HandbookDirectory made it.
    env.Home = (root.Path() / "home").string();
    env.Installed = Shipped;
  }
  fs::path UserHandbook() const { return root.Path() / "home" / ".local" / "share" / "tarvelomindax"; }
};

TEST(HandbookPlace, TheVariableNamesADirectoryMadeWhenMissing) {
  Place p;
  // Neither of the two levels exists yet, so the parent has to be made as well.
  p.env.Data = (p.root.Path() / "kantoor" / "handboek").string();
  EXPECT_EQ(HandbookDirectory(p.env, p.err), p.env.Data) << p.err.str();
  EXPECT_TRUE(fs::is_directory(p.env.Data));
  EXPECT_EQ(entries(p.env.Data), std::vector<std::string>{}) << "the program makes the empty database, not this";
  EXPECT_FALSE(fs::exists(p.root.Path() / "home")) << "the user's handbook was made though the variable was set";
}

TEST(HandbookPlace, TheCurrentDirectoryWithADatabaseFromAnOldDisk) {
  Place p;
  // One byte is enough: the file is recognised by its name, in either case, and not by what it
  // contains.
  std::ofstream(p.here.Path() / "HOUTNAAM.DTA").put('x');
  // The current directory wins although an installed handbook is available.
  EXPECT_EQ(HandbookDirectory(p.env, p.err), ".");
  EXPECT_FALSE(fs::exists(p.root.Path() / "home"));
}

// A first start from an empty directory makes the user's handbook, with its
// colour schemes, and writes nothing where it was started; the second start
// uses that handbook as it is.
TEST(HandbookPlace, TheUsersOwnHandbookIsMadeOnceFromTheInstalledOne) {
  Place p;
  const std::string dir = HandbookDirectory(p.env, p.err);
  // This stops the test on failure, since everything below reads from that directory.
  ASSERT_EQ(dir, p.UserHandbook().string()) << p.err.str();
  EXPECT_TRUE(HoldsDatabase(dir));
  // These files are not among the wood tables, but a handbook without them would lack its help
  // text, printer table and colour schemes.
  EXPECT_TRUE(fs::exists(p.UserHandbook() / "helptxt.dta"));
  EXPECT_TRUE(fs::exists(p.UserHandbook() / "TX_Print.dta"));
  EXPECT_TRUE(fs::exists(p.UserHandbook() / "MONO.DEF"));
  EXPECT_TRUE(fs::exists(p.UserHandbook() / "KLEUR.DEF"));
  EXPECT_EQ(entries(p.here.Path()), std::vector<std::string>{});
  EXPECT_NE(p.err.str().find("uw eigen handboek wordt gemaakt"), std::string::npos) << p.err.str();

  // Two signs together show that the second call leaves the handbook alone: it reports nothing,
  // and the time of the file stays the same. The time by itself could miss a quick rewrite on a
  // file system with coarse time stamps.
  const auto made = fs::last_write_time(p.UserHandbook() / "houtnaam.dta");
  std::ostringstream again;
  EXPECT_EQ(HandbookDirectory(p.env, again), dir);
  EXPECT_EQ(again.str(), "") << "imported a second time";
  EXPECT_EQ(fs::last_write_time(p.UserHandbook() / "houtnaam.dta"), made);
}

TEST(HandbookPlace, XdgDataHomeWhenAbsolute) {
  struct Case {
    std::string xdg;
    bool used;
  };
  for (const Case& c : {Case{"/absolute", true}, Case{"relatief/pad", false}}) {
    // Made anew for each case, so that a handbook from the first cannot satisfy the second.
    Place p;
    // The absolute value in the table only selects the branch. The path really used lies under the
    // temporary root, so nothing is written to the top of the file system; the relative one is
    // used as it stands.
    const fs::path xdg = c.xdg.front() == '/' ? p.root.Path() / "xdg" : fs::path(c.xdg);
    p.env.XdgDataHome = xdg.string();
    const fs::path expected = c.used ? xdg / "tarvelomindax" : p.UserHandbook();
    EXPECT_EQ(HandbookDirectory(p.env, p.err), expected.string()) << c.xdg << ": " << p.err.str();
    // A relative path that was followed would show up here, below the current directory.
    EXPECT_EQ(entries(p.here.Path()), std::vector<std::string>{}) << c.xdg;
  }
}

TEST(HandbookPlace, NoHandbookToBeFoundIsSaidAndNothingMade) {
  struct Case {
    const char* what;
    bool home;
    bool installed;
    const char* message;
  };
  // Each case takes away one thing: with no home there is nowhere to put a handbook, and with no
  // installed one there is nothing to make it from.
  for (const Case& c : {Case{"no HOME", false, true, "HOME en XDG_DATA_HOME zijn niet gezet"},
                        Case{"not installed", true, false, "geen handboek gevonden"}}) {
    Place p;
    if (!c.home) p.env.Home.clear();
    if (!c.installed) p.env.Installed = (p.root.Path() / "nergens").string();
    // An empty string is how failure is returned; the reason goes to the error stream.
    EXPECT_EQ(HandbookDirectory(p.env, p.err), "") << c.what;
    EXPECT_NE(p.err.str().find(c.message), std::string::npos) << c.what << ": " << p.err.str();
    // Both messages must also name the variable with which the user can point to a handbook.
    EXPECT_NE(p.err.str().find("TARVELOMINDAX_DATA"), std::string::npos) << c.what;
    EXPECT_FALSE(fs::exists(p.root.Path() / "home" / ".local")) << c.what;
    EXPECT_EQ(entries(p.here.Path()), std::vector<std::string>{}) << c.what;
  }
}

}  // namespace
