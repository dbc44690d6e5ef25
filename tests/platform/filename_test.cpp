// File names are matched as DOS matches them, whatever their case, while
// new files keep the spelling the program asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/filename.h"

namespace {

namespace fs = std::filesystem;

// Every test works in a directory of its own, named after the test and the process id, so that two
// runs at once cannot disturb each other. The names differ only in case, so the tests need a file
// system that tells case apart.
class FileNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("tv_filename_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    // A directory left by an earlier run that died and had the same process id would bring
    // unexpected files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_dir_ = fs::current_path();
  }
  void TearDown() override {
    // The working directory goes back first: a test may have moved into dir_, and the tests after
    // it would otherwise start in a directory that is gone.
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }
  void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_, old_dir_;
};

TEST_F(FileNameTest, FindsAnyCaseAndKeepsTheNameWhenMissing) {
  Touch("KLEUREN.DEF");
  EXPECT_EQ(Resolve_File_Name(In("Kleuren.Def")), In("KLEUREN.DEF"));
  EXPECT_EQ(Resolve_File_Name(In("kleuren.def")), In("KLEUREN.DEF"));
  EXPECT_EQ(Resolve_File_Name(In("Printer.Def")), In("Printer.Def"));
  EXPECT_EQ(Resolve_File_Name(In("KLEUREN.DE")), In("KLEUREN.DE"));  // whole names only
  EXPECT_EQ(Resolve_File_Name(""), "");
}

// With three spellings side by side each one would match without regard to case, so only an exact
// match tried first gives the name asked for.
TEST_F(FileNameTest, ExactSpellingComesFirst) {
  Touch("houtnaam.dta");
  Touch("HOUTNAAM.DTA");
  Touch("Houtnaam.Dta");
  EXPECT_EQ(Resolve_File_Name(In("Houtnaam.Dta")), In("Houtnaam.Dta"));
  EXPECT_EQ(Resolve_File_Name(In("HOUTNAAM.DTA")), In("HOUTNAAM.DTA"));
}

// The answer stays relative and the directory part comes back as given: Data/Landen.dta becomes
// Data/LANDEN.DTA, without the current directory in front.
TEST_F(FileNameTest, RelativeNamesAreLookedUpInTheCurrentDirectory) {
  Touch("SYNONIEM.IDX");
  fs::current_path(dir_);
  EXPECT_EQ(Resolve_File_Name("Synoniem.idx"), "SYNONIEM.IDX");
  EXPECT_TRUE(File_Name_Exists("synoniem.IDX"));
  EXPECT_FALSE(File_Name_Exists("Synoninr.idx"));
  fs::create_directories(dir_ / "Data");
  std::ofstream(dir_ / "Data" / "LANDEN.DTA") << "x";
  EXPECT_EQ(Resolve_File_Name("Data/Landen.dta"), "Data/LANDEN.DTA");
}

TEST_F(FileNameTest, ExistsForDirectoriesHiddenAndReadOnlyFiles) {
  fs::create_directories(dir_ / "Sub");
  Touch(".hidden");
  Touch("ro.txt");
  fs::permissions(dir_ / "ro.txt", fs::perms::owner_read);
  EXPECT_TRUE(File_Name_Exists(In("sub")));
  EXPECT_TRUE(File_Name_Exists(In(".HIDDEN")));
  EXPECT_TRUE(File_Name_Exists(In("RO.TXT")));
  EXPECT_FALSE(File_Name_Exists(In("missing")));
  EXPECT_FALSE(File_Name_Exists(In("nodir/ro.txt")));
  EXPECT_FALSE(File_Name_Exists(""));
}

TEST_F(FileNameTest, NamesInTheRootDirectory) {
  // On a system that really has /TMP the exact spelling wins, so the expected answer depends on
  // the machine.
  EXPECT_EQ(Resolve_File_Name("/TMP"), fs::exists("/TMP") ? "/TMP" : "/tmp");
  EXPECT_TRUE(File_Name_Exists("/TMP"));
}

}  // namespace
