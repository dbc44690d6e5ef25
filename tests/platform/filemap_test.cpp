#include "platform/filemap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dosfile.h"
#include "support/temp_dir.h"

namespace {

class FileMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_.Path() / "m.dta").string();
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Put(off_t offset, const std::string& bytes) {
    ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  }
  // The bytes the mapping gives, or "-" when it leaves the read to the caller.
  std::string Copy(off_t offset, size_t count) {
    std::string got(count, '?');
    return map_.Copy(fd_, offset, got.data(), count) ? got : "-";
  }

  TempDir dir_{"filemap_test"};
  std::string path_;
  int fd_ = -1;
  FileMapping map_;
};

TEST_F(FileMappingTest, ServesOnlyBytesKnownToBeThere) {
  Put(0, "ABCDEFGH");
  EXPECT_EQ(Copy(0, 4), "-");
  map_.Holds(8);
  EXPECT_EQ(Copy(0, 4), "ABCD");
  EXPECT_EQ(Copy(4, 4), "EFGH");
  EXPECT_EQ(Copy(6, 4), "-");  // runs past what is known
}

// One page cache: what pwrite puts in the file is what the next copy gives,
// also past the end of the first mapping.
TEST_F(FileMappingTest, SeesWritesAndGrowthOfTheFile) {
  Put(0, "old!");
  map_.Holds(4);
  EXPECT_EQ(Copy(0, 4), "old!");
  Put(0, "new!");
  EXPECT_EQ(Copy(0, 4), "new!");
  const off_t far = off_t{5} << 20;  // beyond the room mapped for a 4-byte file
  Put(far, "tail");
  map_.Holds(far + 4);
  EXPECT_EQ(Copy(far, 4), "tail");
  EXPECT_EQ(Copy(0, 4), "new!");
}

// A file cut short behind its reader's back makes the copy fault: the mapping
// is given up and the caller's own read reports what is wrong.
TEST_F(FileMappingTest, AFileCutShortIsLeftToTheCallersRead) {
  Put(0, std::string(3 * 4096, 'x'));
  map_.Holds(3 * 4096);
  EXPECT_EQ(Copy(2 * 4096, 4), "xxxx");
  ASSERT_EQ(::ftruncate(fd_, 0), 0);
  EXPECT_EQ(Copy(2 * 4096, 4), "-");
  Put(0, "back");
  map_.Holds(4);
  EXPECT_EQ(Copy(0, 4), "-");  // refused for good
  map_.Drop();                 // another file
  map_.Holds(4);
  EXPECT_EQ(Copy(0, 4), "back");
}

TEST_F(FileMappingTest, DosFileReportsARecordCutOffAsAReadError) {
  Put(0, std::string(3 * 4096, 'r'));
  DosFile f;
  ASSERT_EQ(f.Open(path_, 4096), 0);
  char record[4096];
  ASSERT_EQ(f.ReadRecord(2, record), 0);
  EXPECT_EQ(record[0], 'r');
  ASSERT_EQ(::ftruncate(fd_, 4096), 0);
  EXPECT_EQ(f.ReadRecord(2, record), DosCode::DiskReadError);
  EXPECT_EQ(f.ReadRecord(0, record), 0);
  // Records the file gains through the handle are read again.
  const std::string fresh(4096, 'f');
  ASSERT_EQ(f.WriteRecord(1, fresh.data()), 0);
  ASSERT_EQ(f.ReadRecord(1, record), 0);
  EXPECT_EQ(std::string(record, 4096), fresh);
}

// Another handle on the same file: overwritten records show at once, records
// it appends are read as soon as they are asked for.
TEST_F(FileMappingTest, DosFileSeesWhatAnotherHandleWrites) {
  Put(0, "AAAABBBB");
  DosFile reader, writer;
  ASSERT_EQ(reader.Open(path_, 4), 0);
  ASSERT_EQ(writer.Open(path_, 4), 0);
  char buf[8];
  ASSERT_EQ(reader.ReadRecord(1, buf), 0);
  ASSERT_EQ(writer.WriteRecord(1, "bbbb"), 0);
  ASSERT_EQ(writer.WriteRecord(2, "CCCC"), 0);
  ASSERT_EQ(reader.ReadRecord(1, buf), 0);
  EXPECT_EQ(std::string(buf, 4), "bbbb");
  ASSERT_EQ(reader.ReadRecord(2, buf), 0);
  EXPECT_EQ(std::string(buf, 4), "CCCC");
  int32_t got = 0;
  ASSERT_EQ(reader.ReadRecords(1, buf, 5, got), 0);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(std::string(buf, 8), "bbbbCCCC");
}

}  // namespace
