// The database as the reading commands take it: in place and untouched when
// its tables are sound, else a private copy that goes with the snapshot.
#include "db/snapshot.h"

#include <cstdlib>
#include <filesystem>

#include "db/db_fixture.h"
#include "table/openmark.h"

namespace {

namespace fs = std::filesystem;

class Snapshot : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    db_ = (dir_ / "db").string();
    tmp_ = dir_ / "tmp";
    fs::create_directories(db_);
    fs::create_directories(tmp_);
    {
      WorkIn in(db_);
      OpenAllTables([] { CloseAllTables(); });
      for (int32_t n = 1; n <= 3; ++n) Add(houtnaam, Species, MakeSpecies(n, "Soort " + std::to_string(n)));
      CloseAllTables();
    }
    // Private copies go under TMPDIR; pointing it at the empty tmp_ lets the tests see what is
    // left behind.
    const char* old = std::getenv("TMPDIR");
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    if (old) old_tmp_ = old;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set before is removed again, not left empty.
    if (old_tmp_) ::setenv("TMPDIR", old_tmp_->c_str(), 1); else ::unsetenv("TMPDIR");
    DbTest::TearDown();
  }
  // Maps file names to bytes, so comparing two results shows a file added, removed or changed.
  std::map<std::string, std::vector<uint8_t>> Contents() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::directory_iterator(db_)) files[e.path().filename().string()] = ReadBytes(e.path().string());
    return files;
  }
  // The species numbers in number order, as the snapshot shows them.
  static std::vector<int32_t> Numbers() {
    // Steps through index 2 of the tables now open, so call it while the snapshot is alive.
    std::vector<int32_t> numbers;
    for (TableFirst(houtnaam, 2); Found; TableNext(houtnaam, 2)) numbers.push_back(Species.Number);
    return numbers;
  }

  std::string db_;
  fs::path tmp_;
  std::optional<std::string> old_tmp_;
};

TEST_F(Snapshot, SoundTablesAreReadWhereTheyAre) {
  const auto before = Contents();
  {
    DatabaseSnapshot s;
    ASSERT_TRUE(s.Take(db_)) << s.Error();
    EXPECT_TRUE(s.InPlace());
    EXPECT_TRUE(s.Path().empty());
    // The working directory is reported with symbolic links resolved, so db_ must be resolved too
    // before comparing.
    EXPECT_EQ(fs::current_path(), fs::canonical(db_));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  }
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_));
  EXPECT_EQ(Contents(), before);
  EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(Snapshot, AnOpenMarkGivesAPrivateCopyThatGoesWithTheSnapshot) {
  // A mark on one table is enough for the whole database to be read from a copy.
  PlaceOpenMark((fs::path(db_) / "Landen.dta").string());
  // Taken after the mark is placed, so the comparison at the end also requires the mark to be
  // still there.
  const auto before = Contents();
  fs::path copy;
  {
    DatabaseSnapshot s;
    ASSERT_TRUE(s.Take(db_)) << s.Error();
    EXPECT_FALSE(s.InPlace());
    // Kept outside the block, as s is gone when the removal is checked.
    copy = s.Path();
    EXPECT_EQ(copy.parent_path(), tmp_);
    EXPECT_TRUE(fs::exists(copy / "houtnaam.idx")) << "the indexes are built in the copy";
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  }
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::is_empty(tmp_));
  EXPECT_EQ(Contents(), before) << "the database itself is not mended by a reader";
}

TEST_F(Snapshot, NoDatabaseOrAFileThatIsNoRecordFileIsRefused) {
  DatabaseSnapshot none;
  EXPECT_FALSE(none.Take((dir_ / "nothing").string()));
  EXPECT_NE(none.Error().find("geen map"), std::string::npos) << none.Error();
  fs::remove(fs::path(db_) / "houtnaam.dta");
  fs::create_directory(fs::path(db_) / "houtnaam.dta");
  DatabaseSnapshot s;
  EXPECT_FALSE(s.Take(db_));
  EXPECT_NE(s.Error().find("houtnaam.dta: is een map"), std::string::npos) << s.Error();
  // Both snapshots are still in scope here, so a refused Take must leave nothing behind without
  // help from the destructor.
  EXPECT_TRUE(fs::is_empty(tmp_));
}

}  // namespace
