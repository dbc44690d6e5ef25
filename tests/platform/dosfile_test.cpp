/*
 * Exercises files of fixed-size records whose calls return 0 or a DOS error code instead of
 * throwing. The tests work on real files in a temporary directory, so offsets and sizes can be
 * checked from outside the handle. They follow a handle from Create or Open through record reads
 * and writes to Close, and cover the failures on the way: cut-off records, a full disk, missing
 * paths and calls on a closed file. Names are matched without regard to case.
 */
#include "platform/dosfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace {

class DosFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("dosfile_test");
    dir_ = temp_->Path();
  }
  void TearDown() override { temp_.reset(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a test opens it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Optional, so that SetUp can create the directory and TearDown can remove it at a fixed moment.
  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};

TEST_F(DosFileTest, RecordsRoundTripAtTheirOffsets) {
  DosFile f;
  ASSERT_EQ(f.Create(Path("a.dta"), 4), 0);
  EXPECT_TRUE(f.IsOpen());
  // Record 2 goes in first, at offset 8, and record 0 afterwards. The count follows from the size
  // of the file, 12 / 4 = 3, although record 1 was never written.
  EXPECT_EQ(f.WriteRecord(2, "CCCC"), 0);
  EXPECT_EQ(f.WriteRecord(0, "AAAA"), 0);
  int32_t count = 0;
  EXPECT_EQ(f.RecordCount(count), 0);
  EXPECT_EQ(count, 3);
  char buf[4];
  EXPECT_EQ(f.ReadRecord(2, buf), 0);
  EXPECT_EQ(std::string(buf, 4), "CCCC");
  EXPECT_EQ(f.Commit(), 0);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(std::filesystem::file_size(Path("a.dta")), 12u);
}

TEST_F(DosFileTest, PartialRecordsAreReadErrorsAndNotCounted) {
  // Six bytes hold one whole record of 4. Record 1 starts at offset 4 with only 2 bytes behind it,
  // so reading it fails.
  WriteBytes("a.dta", "AAAABB");
  DosFile f;
  ASSERT_EQ(f.Open(Path("a.dta"), 4), 0);
  int32_t count = 0;
  EXPECT_EQ(f.RecordCount(count), 0);
  EXPECT_EQ(count, 1);
  char buf[4];
  EXPECT_EQ(f.ReadRecord(1, buf), DosCode::DiskReadError);
  EXPECT_EQ(f.ReadRecord(5, buf), DosCode::DiskReadError);
  EXPECT_EQ(f.ReadRecord(-1, buf), DosCode::DiskReadError);
  EXPECT_EQ(f.ReadStart(buf, 4), 0);
  // ReadStart has to fill the whole request: 14 bytes from a file of 6 is an error, not a short
  // read.
  char big[14];
  EXPECT_EQ(f.ReadStart(big, sizeof big), DosCode::DiskReadError);
}

TEST_F(DosFileTest, SeveralRecordsInOneCall) {
  DosFile f;
  ASSERT_EQ(f.Create(Path("a.dta"), 4), 0);
  // The records lie in separate buffers but go to consecutive places: offsets 4, 8 and 12. Record
  // 0 then makes the file 16 bytes long.
  const void* parts[] = {"BBBB", "CCCC", "DDDD"};
  EXPECT_EQ(f.WriteRecords(1, parts, 3), 0);
  EXPECT_EQ(f.WriteRecord(0, "AAAA"), 0);
  EXPECT_EQ(f.WriteRecords(4, parts, 0), 0);
  char buf[5 * 4] = {};
  int32_t got = -1;
  EXPECT_EQ(f.ReadRecords(1, buf, 5, got), 0);
  EXPECT_EQ(got, 3);  // the end of the file comes first
  EXPECT_EQ(std::string(buf, 12), "BBBBCCCCDDDD");
  // Starting exactly at the end is a success with no records, where ReadRecord would report an
  // error. A negative number is still refused.
  EXPECT_EQ(f.ReadRecords(4, buf, 5, got), 0);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(f.ReadRecords(-1, buf, 5, got), DosCode::DiskReadError);
  EXPECT_EQ(std::filesystem::file_size(Path("a.dta")), 16u);
  DosFile full;
  // Writes to this Linux device fail as if the disk were full.
  ASSERT_EQ(full.Open("/dev/full", 4), 0);
  EXPECT_EQ(full.WriteRecords(0, parts, 3), DosCode::DiskWriteError);
}

TEST_F(DosFileTest, EveryCallOnAClosedFileIsFileNotOpen) {
  DosFile f;
  char buf[4] = {};
  int32_t count = 0;
  EXPECT_EQ(f.ReadRecord(0, buf), DosCode::FileNotOpen);
  EXPECT_EQ(f.WriteRecord(0, buf), DosCode::FileNotOpen);
  EXPECT_EQ(f.ReadStart(buf, 4), DosCode::FileNotOpen);
  const void* parts[] = {buf};
  EXPECT_EQ(f.WriteRecords(0, parts, 1), DosCode::FileNotOpen);
  EXPECT_EQ(f.ReadRecords(0, buf, 1, count), DosCode::FileNotOpen);
  EXPECT_EQ(f.RecordCount(count), DosCode::FileNotOpen);
  EXPECT_EQ(f.Commit(), DosCode::FileNotOpen);
  EXPECT_EQ(f.Close(), DosCode::FileNotOpen);
}

TEST_F(DosFileTest, FailedOpensGiveDosCodes) {
  // The name exists but is a directory, which cannot be opened for writing. That must give another
  // code than a missing file.
  std::filesystem::create_directory(Path("sub"));
  struct Case {
    std::string name;
    uint16_t code;
  } cases[] = {
      {"missing.dta", DosCode::FileNotFound},
      {"nodir/missing.dta", DosCode::PathNotFound},
      {"sub", DosCode::AccessDenied},
  };
  for (const Case& c : cases) {
    DosFile f;
    EXPECT_EQ(f.Open(Path(c.name), 4), c.code) << c.name;
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Name(), Path(c.name));  // kept for the error report
  }
  DosFile f;
  EXPECT_EQ(f.Create(Path("nodir/new.dta"), 4), DosCode::PathNotFound);
}

TEST_F(DosFileTest, ErrnoValuesMapToDosCodes) {
  // Several errno values share a code: both limits on open files give 4, and no permission, a
  // read-only file system and a directory all give 5.
  const std::pair<int, uint16_t> map[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5},
                                          {EROFS, 5},  {EISDIR, 5},  {EBADF, 6},  {ENOMEM, 8}, {ENOSPC, 101}};
  for (auto [err, code] : map) EXPECT_EQ(Dos_Open_Code(err), code) << err;
}

TEST_F(DosFileTest, FullDiskIsWriteError) {
  DosFile f;
  ASSERT_EQ(f.Open("/dev/full", 4), 0);
  EXPECT_EQ(f.WriteRecord(0, "AAAA"), DosCode::DiskWriteError);
}

TEST_F(DosFileTest, NamesMatchWithoutCaseAndNewFilesKeepTheirSpelling) {
  WriteBytes("HOUTNAAM.DTA", "AAAABBBB");
  DosFile f;
  ASSERT_EQ(f.Open(Path("houtnaam.dta"), 4), 0);
  // Name() gives the spelling asked for, not the one on disk. The count of 2 below shows that the
  // existing file of 8 bytes was really opened.
  EXPECT_EQ(f.Name(), Path("houtnaam.dta"));
  int32_t count = 0;
  f.RecordCount(count);
  EXPECT_EQ(count, 2);
  // Creating under another spelling empties the existing file instead of adding a second one.
  ASSERT_EQ(f.Create(Path("HoutNaam.dta"), 4), 0);
  f.Close();
  EXPECT_EQ(std::filesystem::file_size(Path("HOUTNAAM.DTA")), 0u);
  EXPECT_FALSE(std::filesystem::exists(Path("HoutNaam.dta")));
  ASSERT_EQ(f.Create(Path("Nieuw.Idx"), 4), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("Nieuw.Idx")));
  f.Close();
  // Erasing matches without case too, and the second attempt shows that nothing is left under any
  // spelling.
  EXPECT_EQ(Erase_File(Path("NIEUW.IDX")), 0);
  EXPECT_FALSE(std::filesystem::exists(Path("Nieuw.Idx")));
  EXPECT_EQ(Erase_File(Path("NIEUW.IDX")), DosCode::FileNotFound);
}

TEST_F(DosFileTest, MovedHandleOwnsTheFile) {
  DosFile a;
  ASSERT_EQ(a.Create(Path("a.dta"), 4), 0);
  DosFile b(std::move(a));
  // The source of a move reads as closed, so only one object will close the file.
  EXPECT_FALSE(a.IsOpen());
  EXPECT_EQ(b.WriteRecord(0, "AAAA"), 0);
  DosFile c;
  c = std::move(b);
  // The name and the record size travel with the handle, here through a move construction and a
  // move assignment.
  EXPECT_EQ(c.Name(), Path("a.dta"));
  EXPECT_EQ(c.RecordSize(), 4);
  EXPECT_EQ(c.Close(), 0);
}

}  // namespace
