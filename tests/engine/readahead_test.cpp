/*
 * Tests that reading records ahead during a scan never changes what a reader gets. The fixture
 * stores 700 numbered records, and Overwrite changes the disk without telling the engine. If the
 * old contents then come back, the record came from the window in memory; if the new ones do, it
 * was read from the file. Writes, additions, closing and remaking the file are tried in the middle
 * of a scan.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/datafile.h"
#include "engine/readahead.h"
#include "engine_fixture.h"

namespace {

constexpr uint16_t Size = 220;
// More records than one window holds (64 KiB / 220 = 297).
constexpr int Records = 700;

using Bytes = std::array<uint8_t, Size>;

// Record n of generation g: its number and the generation in every byte after the link.
Bytes content(int32_t n, uint8_t g = 0) {
  Bytes b{};
  std::memset(b.data() + 4, static_cast<int>((n * 7 + g) & 0xff), Size - 4);
  // Written after the fill, which would cover it. The fill repeats every 256 records, so the
  // number tells records 1 and 257 apart.
  std::memcpy(b.data() + 4, &n, 4);
  return b;
}

class ReadAheadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeFile(f_, Path("t.dta"), Size);
    for (int32_t i = 1; i <= Records; i++) {
      int32_t n = 0;
      AddRec(f_, n, content(i).data());
    }
  }
  Bytes Get(int32_t n) {
    Bytes b{};
    GetRec(f_, n, b.data());
    return b;
  }
  // Changes record n on disk behind the engine's back.
  void Overwrite(int32_t n, const Bytes& b) {
    // Opening for both input and output keeps the existing contents; output alone would empty the
    // file.
    std::fstream io(Path("t.dta"), std::ios::binary | std::ios::in | std::ios::out);
    // Record 0 is the header, so record 12 starts at byte 12 * 220 = 2640.
    io.seekp(static_cast<std::streamoff>(n) * Size);
    io.write(reinterpret_cast<const char*>(b.data()), Size);
  }

  DataFile f_;
};

TEST_F(ReadAheadTest, ScanInFileOrderReadsEveryRecordAsStored) {
  for (int32_t n = 1; n <= Records; n++) ASSERT_EQ(Get(n), content(n)) << n;
  EXPECT_EQ(FatalCode([&] { Get(Records + 1); }), DosCode::DiskReadError);
  EXPECT_EQ(ErrorRecord, Records + 1);
}

TEST_F(ReadAheadTest, RecordsAfterTheFirstOfAScanComeFromOneRead) {
  Get(10);
  Get(11);  // the scan begins: records 11 .. 307 are read at once
  Overwrite(12, content(12, 1));
  Overwrite(400, content(400, 1));
  // The old contents show that record 12 came from the window, 11 + 297 - 1 = 307 being its last
  // record.
  EXPECT_EQ(Get(12), content(12));
  EXPECT_EQ(Get(400), content(400, 1));  // outside the window, read by itself
}

TEST_F(ReadAheadTest, RandomReadsGoToTheFile) {
  Get(50);
  Overwrite(51, content(51, 1));
  Overwrite(90, content(90, 1));
  EXPECT_EQ(Get(90), content(90, 1));
  // Record 51 follows 50 in the file but not in the order of reading, so it must not come from a
  // window either.
  EXPECT_EQ(Get(51), content(51, 1));
}

TEST_F(ReadAheadTest, WritesDuringAScanAreReadBack) {
  Get(1);
  Get(2);
  // Record 3 already lies in the window, so the write must show there too.
  PutRec(f_, 3, content(3, 1).data());
  EXPECT_EQ(Get(3), content(3, 1));
  DeleteRec(f_, 5);
  int32_t link;
  std::memcpy(&link, Get(5).data(), 4);
  // DeleteRec puts -1 in the link, and the window must not still give the old 0.
  EXPECT_EQ(link, -1);
  const Bytes eight = content(8, 2), nine = content(9, 2);
  const void* parts[] = {eight.data(), nine.data()};
  PutRecords(f_, 8, parts, 2);
  EXPECT_EQ(Get(8), eight);
  EXPECT_EQ(Get(9), nine);
}

TEST_F(ReadAheadTest, ScanReachesRecordsAddedAfterItsWindow) {
  // The scan starts at 695, and its window from 696 ends at 700, before the record added next.
  for (int32_t n = Records - 5; n <= Records; n++) Get(n);  // the window ends with the file
  int32_t added = 0;
  AddRec(f_, added, content(Records + 1).data());
  ASSERT_EQ(added, Records + 1);
  EXPECT_EQ(Get(Records + 1), content(Records + 1));
}

TEST_F(ReadAheadTest, NothingIsServedAfterCloseOrRemake) {
  Get(1);
  Get(2);
  CloseFile(f_);
  // Record 3 was in the window, yet a closed file must give an error and not the remembered bytes.
  EXPECT_EQ(FatalCode([&] { Get(3); }), DosCode::FileNotOpen);
  Reset_Errors();
  Error_Exit = [] {};
  OpenFile(f_, Path("t.dta"), Size);
  Get(1);
  Get(2);
  MakeFile(f_, Path("t.dta"), Size);  // emptied: record 3 is gone
  EXPECT_EQ(FatalCode([&] { Get(3); }), DosCode::DiskReadError);
}

}  // namespace
