#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/datafile.h"
#include "engine/freechain.h"
#include "engine/stored.h"
#include "engine_fixture.h"
#include "platform/faults.h"

namespace {

constexpr uint16_t Size = 20;

struct Rec {
  uint8_t bytes[Size] = {};
  // Bytes 0..3 stay zero, the place where a freed record keeps its link. A live record here thus
  // reads as link 0, which no sound chain holds: its links are -1 or a record number from 1 up.
  explicit Rec(uint8_t fill = 0) { std::memset(bytes + 4, fill, Size - 4); }
};

class DataFileTest : public EngineTest {
 protected:
  // A file of `count` live records, record i filled with byte i.
  void MakeWith(int count) {
    MakeFile(f_, Path("test.dta"), Size);
    for (int i = 1; i <= count; i++) {
      Rec r(static_cast<uint8_t>(i));
      int32_t n = 0;
      AddRec(f_, n, r.bytes);
      ASSERT_EQ(n, i);
    }
  }
  StoredHeader Stored() {
    StoredFile in;
    EXPECT_EQ(in.Open(Path("test.dta")), 0);
    StoredHeader h;
    EXPECT_EQ(in.ReadHeader(h), 0);
    return h;
  }
  int32_t Link(int32_t n) {
    Rec r;
    GetRec(f_, n, r.bytes);
    int32_t link;
    std::memcpy(&link, r.bytes, 4);
    return link;
  }

  DataFile f_;
};

TEST_F(DataFileTest, NewFileIsOneHeaderRecord) {
  MakeFile(f_, Path("test.dta"), Size);
  EXPECT_TRUE(Found);
  EXPECT_EQ(RecordCount(f_), 1);
  EXPECT_EQ(LiveRecords(f_), 0);
  std::vector<uint8_t> expected(Size, 0);
  expected[0] = expected[1] = expected[2] = expected[3] = 0xFF;  // FreeHead -1
  expected[12] = Size;
  EXPECT_EQ(FileBytes("test.dta"), expected);
  Rec r;
  int32_t n = 0;
  AddRec(f_, n, r.bytes);
  EXPECT_EQ(n, 1);
}

TEST_F(DataFileTest, RecordFreedLastIsReusedFirst) {
  MakeWith(6);
  DeleteRec(f_, 5);
  DeleteRec(f_, 3);
  EXPECT_EQ(Link(3), 5);
  EXPECT_EQ(Link(5), -1);
  Rec r;
  int32_t a = 0, b = 0, c = 0;
  AddRec(f_, a, r.bytes);
  AddRec(f_, b, r.bytes);
  AddRec(f_, c, r.bytes);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 7);
}

TEST_F(DataFileTest, LiveRecordsLeaveOutHeaderAndFreeRecords) {
  MakeWith(9);
  DeleteRec(f_, 2);
  DeleteRec(f_, 8);
  EXPECT_EQ(RecordCount(f_), 10);
  EXPECT_EQ(LiveRecords(f_), 7);
}

TEST_F(DataFileTest, FreeRecordKeepsItsContentBehindTheLink) {
  MakeWith(3);
  DeleteRec(f_, 2);
  Rec r;
  GetRec(f_, 2, r.bytes);
  EXPECT_EQ(r.bytes[0], 0xFF);  // link -1: the last of the chain
  EXPECT_EQ(r.bytes[3], 0xFF);
}

TEST_F(DataFileTest, HeaderReachesDiskOnlyAtFlushAndClose) {
  MakeWith(4);
  DeleteRec(f_, 2);
  EXPECT_EQ(Stored().FreeHead, -1);
  FlushFile(f_);
  EXPECT_EQ(Stored().FreeHead, 2);
  EXPECT_EQ(Stored().FreeCount, 1);
  DeleteRec(f_, 4);
  CloseFile(f_);
  EXPECT_EQ(Stored().FreeHead, 4);
  OpenFile(f_, Path("test.dta"), Size);
  EXPECT_TRUE(Found);
  EXPECT_EQ(f_.FreeHead, 4);
  EXPECT_EQ(f_.FreeCount, 2);
  EXPECT_EQ(RecordCount(f_), 5);
}

TEST_F(DataFileTest, TrailingFragmentIsNotARecord) {
  MakeWith(2);
  CloseFile(f_);
  std::ofstream(Path("test.dta"), std::ios::binary | std::ios::app) << "abc";
  OpenFile(f_, Path("test.dta"), Size);
  EXPECT_EQ(RecordCount(f_), 3);
}

TEST_F(DataFileTest, MissingFileOnlyClearsFound) {
  OpenFile(f_, Path("nothere.dta"), Size);
  EXPECT_FALSE(Found);
  EXPECT_EQ(EngineError, 2);
  EXPECT_FALSE(ErrorRaised);
  MakeFile(f_, Path("nodir/x.dta"), Size);
  EXPECT_FALSE(Found);
  EXPECT_FALSE(ErrorRaised);
}

TEST_F(DataFileTest, FileNameIsMatchedWithoutCase) {
  MakeWith(2);
  CloseFile(f_);
  std::filesystem::rename(Path("test.dta"), Path("TEST.DTA"));
  OpenFile(f_, Path("test.dta"), Size);
  ASSERT_TRUE(Found);
  EXPECT_EQ(LiveRecords(f_), 2);
  CloseFile(f_);
  MakeFile(f_, Path("Test.Dta"), Size);
  CloseFile(f_);
  EXPECT_TRUE(std::filesystem::exists(Path("TEST.DTA")));
  EXPECT_FALSE(std::filesystem::exists(Path("Test.Dta")));
  EXPECT_EQ(std::filesystem::file_size(Path("TEST.DTA")), Size);
}

TEST_F(DataFileTest, FatalErrorsNameCodeFileAndRecord) {
  struct Case {
    const char* what;
    uint16_t code;
    const char* file;
    int32_t record;
    std::function<void()> step;
  };
  Rec r;
  auto closed_file = [&] {
    MakeWith(3);
    CloseFile(f_);
  };
  const Case cases[] = {
      {"other record size", 1003, "test.dta", 0, [&] { closed_file(); OpenFile(f_, Path("test.dta"), Size + 2); }},
      {"other record size, header only", 1003, "test.dta", 0,
       [&] { MakeFile(f_, Path("test.dta"), Size); CloseFile(f_); OpenFile(f_, Path("test.dta"), Size + 2); }},
      {"read past the end", 100, "test.dta", 4, [&] { MakeWith(3); GetRec(f_, 4, r.bytes); }},
      {"record too large", 1000, "test.dta", 0, [&] { MakeFile(f_, Path("test.dta"), 4001); }},
      {"record too small", 1001, "test.dta", 0, [&] { closed_file(); OpenFile(f_, Path("test.dta"), 13); }},
      {"file not open", 103, "gone.dta", 2, [&] { OpenFile(f_, Path("gone.dta"), Size); GetRec(f_, 2, r.bytes); }},
      {"write to a file not open", 103, "gone.dta", 1, [&] { OpenFile(f_, Path("gone.dta"), Size); PutRec(f_, 1, r.bytes); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Errors();
    Error_Exit = [] {};
    EXPECT_EQ(FatalCode(c.step), c.code);
    EXPECT_TRUE(ErrorRaised);
    EXPECT_EQ(Error_Location, 1);
    EXPECT_EQ(ErrorFileName, Path(c.file));
    EXPECT_EQ(ErrorRecord, c.record);
    f_ = DataFile();
  }
}

TEST_F(DataFileTest, SecondErrorWhileReportingEndsAtOnce) {
  MakeWith(1);
  int calls = 0;
  Rec r;
  Error_Exit = [&] {
    calls++;
    GetRec(f_, 9, r.bytes);  // the shutdown itself fails
  };
  EXPECT_EQ(FatalCode([&] { GetRec(f_, 7, r.bytes); }), 100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ErrorRecord, 7);
}

// ---- the free chain as stored after a program stopped without closing ----

class StaleHeaderTest : public DataFileTest {
 protected:
  // Leaves a file whose stored header names records 3 and 5 as free, while
  // in truth 3 and 5 are live again and 2 and 6 are free.
  void MakeStale() {
    MakeWith(6);
    DeleteRec(f_, 5);
    DeleteRec(f_, 3);
    FlushFile(f_);
    Rec r(0xEE);
    int32_t n = 0;
    AddRec(f_, n, r.bytes);
    AddRec(f_, n, r.bytes);
    DeleteRec(f_, 6);
    DeleteRec(f_, 2);
    f_ = DataFile();  // the program stops here: no close, no header write
  }
};

TEST_F(StaleHeaderTest, ChainIsRebuiltAndNoLiveRecordIsHandedOut) {
  MakeStale();
  ASSERT_EQ(Stored().FreeHead, 3);
  OpenFile(f_, Path("test.dta"), Size);
  ASSERT_TRUE(Found);
  EXPECT_EQ(f_.FreeHead, 2);
  EXPECT_EQ(f_.FreeCount, 2);
  EXPECT_EQ(LiveRecords(f_), 4);
  Rec r(0x55);
  int32_t a = 0, b = 0, c = 0;
  AddRec(f_, a, r.bytes);
  AddRec(f_, b, r.bytes);
  AddRec(f_, c, r.bytes);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(c, 7);
  for (int32_t live : {1, 3, 4, 5}) {
    GetRec(f_, live, r.bytes);
    EXPECT_NE(r.bytes[4], 0x55) << "record " << live << " was overwritten";
  }
}

TEST_F(StaleHeaderTest, ChainNamingTheHeaderIsRebuilt) {
  MakeWith(3);
  DeleteRec(f_, 2);
  f_.FreeHead = 0;  // a header damaged to point at itself
  f_.FreeCount = 1;
  CloseFile(f_);
  OpenFile(f_, Path("test.dta"), Size);
  EXPECT_EQ(f_.FreeHead, 2);
  Rec r;
  int32_t n = 0;
  AddRec(f_, n, r.bytes);
  EXPECT_EQ(n, 2);
}

TEST_F(StaleHeaderTest, SoundChainIsLeftAlone) {
  MakeWith(6);
  DeleteRec(f_, 2);
  DeleteRec(f_, 5);
  CloseFile(f_);
  OpenFile(f_, Path("test.dta"), Size);
  EXPECT_EQ(f_.FreeHead, 5);  // not reordered
  EXPECT_EQ(Link(5), 2);
}

TEST_F(StaleHeaderTest, ChainWithCycleOrWrongCountIsRebuilt) {
  struct Damage {
    int32_t head, count, link_of2;
  };
  // Too long for its count, too short, a link out of range, a cycle 4 -> 2 -> 4.
  for (Damage d : {Damage{4, 3, -1}, Damage{4, 1, -1}, Damage{4, 2, 9}, Damage{4, 2, 4}}) {
    MakeWith(6);
    DeleteRec(f_, 2);
    DeleteRec(f_, 4);  // chain 4 -> 2 -> -1
    Rec r;
    std::memcpy(r.bytes, &d.link_of2, 4);
    PutRec(f_, 2, r.bytes);
    f_.FreeHead = d.head;
    f_.FreeCount = d.count;
    CloseFile(f_);
    OpenFile(f_, Path("test.dta"), Size);
    EXPECT_EQ(f_.FreeHead, 2) << d.head << "/" << d.count;
    EXPECT_EQ(f_.FreeCount, 2);
    EXPECT_EQ(Link(2), 4);
    EXPECT_EQ(Link(4), -1);
    CloseFile(f_);
  }
}

#ifdef TARVELO_FAULT_INJECTION
// ---- an addition into a free record, stopped part way ----

// Each step of the addition fails in turn and the program stops there
// without closing. After the repair of the next open the record is free in a
// sound chain or live with all its new bytes; and one step leaves the new
// bytes behind a link still free, which shows the link goes to disk last (a
// write cut short at a page boundary can then only leave it free).
TEST_F(DataFileTest, AddIntoFreeRecordStoppedAtAnyStepLeavesItFreeOrWhole) {
  const Rec added(0x77);
  bool new_bytes_behind_free_link = false;
  for (long step = 1;; step++) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 10) << "the addition never got through";
    MakeWith(4);
    DeleteRec(f_, 2);
    FlushFile(f_);
    Reset_Errors();
    Error_Exit = [] {};
    faults::Arm(step, EIO);
    int32_t n = 0;
    const uint16_t code = FatalCode([&] { AddRec(f_, n, added.bytes); });
    const bool fired = faults::Fired();
    faults::Disarm();
    f_ = DataFile();  // stopped here: no close, no header write
    OpenFile(f_, Path("test.dta"), Size);
    ASSERT_TRUE(Found);
    RebuildFreeChain(f_);  // the repair of a table that was left open
    EXPECT_TRUE(FreeChainSound(f_));
    for (int32_t other : {1, 3, 4}) {
      Rec r;
      GetRec(f_, other, r.bytes);
      EXPECT_EQ(r.bytes[4], other) << "record " << other;
    }
    Rec r;
    GetRec(f_, 2, r.bytes);
    if (!fired) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(std::memcmp(r.bytes, added.bytes, Size), 0);
      EXPECT_EQ(f_.FreeCount, 0);
      CloseFile(f_);
      break;
    }
    EXPECT_NE(code, 0);
    EXPECT_NE(Link(2), 0) << "record 2 live after a failed addition";
    EXPECT_EQ(f_.FreeHead, 2);
    EXPECT_EQ(f_.FreeCount, 1);
    EXPECT_EQ(LiveRecords(f_), 3);
    if (r.bytes[4] == 0x77) new_bytes_behind_free_link = true;
    CloseFile(f_);
  }
  EXPECT_TRUE(new_bytes_behind_free_link);
}
#endif

}  // namespace
