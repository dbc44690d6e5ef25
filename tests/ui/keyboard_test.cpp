// Read_Key: console keys to key codes, the queued key, hot keys, the mouse
// thresholds and buttons, and the idle procedure while waiting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/keyboard.h"

namespace {

using Step = HeadlessBackend::Step;

// Input is scripted into the headless console first and then consumed by Read_Key, so each test
// queues its keys, moves and waits before it reads. The counting idle procedure shows which path a
// read took: a count of 0 means the key was found without going through the waiting loop.
class KeyboardTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Set_Idle_Proc([this] { ++idle_calls_; });
  }

  // An extended key has character 0 and carries its meaning in the scan code; an ordinary
  // character is scripted the other way round, with scan code 0.
  void Scan(uint8_t scan) { backend_.AddKey(ConsoleKey{0, scan}); }
  void Move(int dx, int dy) {
    Step s{Step::MouseMove};
    s.Dx = dx;
    s.Dy = dy;
    backend_.AddStep(s);
  }
  void Button(Step::StepKind kind, int button) {
    Step s{kind};
    s.Button = button;
    backend_.AddStep(s);
  }
  void Wait(int ms) {
    Step s{Step::Wait};
    s.Ms = ms;
    backend_.AddStep(s);
  }

  int idle_calls_ = 0;
};

// The scan-code table, row by row: first scan code, last scan code, key code of the first.
struct ScanRange {
  // Codes run on within a range: scan 20 lies in 16..25, which starts at 144, so it gives 144 + 20
  // - 16 = 148.
  int first, last, code;
};
// Up to scan 127 each range adds 128, so 127 gives 255, the highest code a byte can hold. From 128
// on the offset is 6 instead, which makes codes overlap: 15 and 137 both give 143. Scans in the
// gaps, such as 74, 76 and 78, have no code.
const std::vector<ScanRange> ScanTable = {
    {15, 15, 143},  {16, 25, 144},  {30, 38, 158},  {44, 50, 172},  {59, 68, 187},  {71, 73, 199},
    {75, 75, 203},  {77, 77, 205},  {79, 127, 207}, {128, 140, 134},
};

int expected_code(int scan) {
  for (const auto& r : ScanTable)
    if (scan >= r.first && scan <= r.last) return r.code + scan - r.first;
  // 0 stands for an ignored scan code, so no range may produce it.
  return 0;
}

TEST_F(KeyboardTest, EveryScanCodeMapsOrIsIgnored) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int s = 0; s <= 255; ++s) EXPECT_EQ(Extended_Key_Code(uint8_t(s)), expected_code(s)) << "scan " << s;
}

struct NamedKey {
  uint8_t scan;
  uint8_t code;
  const char* name;
};

TEST_F(KeyboardTest, ExtendedKeysThroughReadKey) {
  const std::vector<NamedKey> keys = {
      {15, 143, "Shift-Tab"}, {68, 196, "F10"},      {104, 232, "Alt-F1"},    {132, 138, "Ctrl-PgUp"},
      {137, 143, "Ctrl-F11"}, {138, 144, "Ctrl-F12"}, {139, 145, "Alt-F11"},  {140, 146, "Alt-F12"},
      {16, 144, "Alt-Q"},     {50, 178, "Alt-M"},    {71, 199, "Home"},       {83, 211, "Del"},
      {127, 255, "Alt-8"},    {128, 134, "Alt-9"},   {59, 187, "F1"},         {81, 209, "PgDn"},
  };
  for (const auto& k : keys) {
    Scan(k.scan);
    EXPECT_EQ(Read_Key(), k.code) << k.name;
  }
}

// Six ignored scans lie in front of the mouse move and the 'a'. The single idle call shows that
// dropping them does not start a new waiting round, which would also poll the mouse.
TEST_F(KeyboardTest, IgnoredScanCodesAreDroppedWithoutIdleOrMouse) {
  for (uint8_t s : {uint8_t(76), uint8_t(1), uint8_t(14), uint8_t(74), uint8_t(141), uint8_t(255)}) Scan(s);
  Move(0, 40);  // would give a mouse key if the mouse were still polled
  Key('a');
  EXPECT_EQ(Read_Key(), 'a');
  EXPECT_EQ(idle_calls_, 1);
}

TEST_F(KeyboardTest, OrdinaryCharactersPassUnchanged) {
  // 0x82 and 255 must pass as characters although extended keys use high codes too; 255 is also
  // the code of Alt-8.
  for (uint8_t c : {uint8_t(8), uint8_t(9), uint8_t(13), uint8_t(27), uint8_t('z'), uint8_t(0x82), uint8_t(255)}) {
    backend_.AddKey(ConsoleKey{c, 0});
    EXPECT_EQ(Read_Key(), c);
  }
  EXPECT_EQ(Last_Key, 0);  // Read_Key leaves Last_Key alone
}

TEST_F(KeyboardTest, QueuedKeyComesFirstWithoutIdleOrHotKeys) {
  bool ran = false;
  Add_Hot_Key(key::Esc, [&] { ran = true; });
  Push_Key('x');
  Push_Key(key::Esc);  // replaces the first
  // Esc is an active hot key here, yet the queued Esc reaches the caller: the queue is emptied
  // before hot keys are looked at.
  EXPECT_EQ(Read_Key(), key::Esc);
  EXPECT_FALSE(ran);
  EXPECT_EQ(idle_calls_, 0);
  Key('b');
  EXPECT_EQ(Read_Key(), 'b');  // the queue held one key only
}

TEST_F(KeyboardTest, HotKeyRunsInsideTheReadAndGivesZero) {
  int helps = 0;
  Add_Hot_Key(key::F1, [&] {
    ++helps;
    Push_Key(key::Down);  // the procedure may queue a key for the screen
  });
  Key(key::F1);
  // The 0 tells the caller that the key was used up by the hot key. The Down queued by the
  // procedure arrives with the next read.
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(Read_Key(), key::Down);

  // An inactive slot keeps its key and procedure, so F1 passes as an ordinary key until
  // Enable_Hot_Key turns the same slot on again.
  Hot_Keys[0].Active = false;
  Key(key::F1);
  EXPECT_EQ(Read_Key(), key::F1);
  Enable_Hot_Key(key::F1, true);
  Key(key::F1);
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(helps, 2);
}

TEST_F(KeyboardTest, MouseAndFunctionKeysCanBeHotKeys) {
  int runs = 0;
  Add_Hot_Key(key::MouseLeftButton, [&] { ++runs; });
  Button(Step::MouseClick, 0);
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(runs, 1);
}

TEST_F(KeyboardTest, FiveSlotsAndRemovalFromTheTop) {
  std::vector<int> ran;
  // The slot number is captured by value, since the procedures run after the loop variable is
  // gone. The keys F1..F5 fill slots 0..4.
  for (int i = 0; i < 5; ++i) Add_Hot_Key(uint8_t(key::F1 + i), [&ran, i] { ran.push_back(i); });
  Add_Hot_Key(key::F10, [&] { ran.push_back(99); });  // no free slot: no effect
  Key(key::F10);
  EXPECT_EQ(Read_Key(), key::F10);

  Remove_Hot_Key(key::F3);
  EXPECT_EQ(Hot_Keys[2].Key, 0);
  EXPECT_FALSE(Hot_Keys[2].Active);
  Key(key::F3);
  EXPECT_EQ(Read_Key(), key::F3);
  Add_Hot_Key(key::F10, [&] { ran.push_back(10); });  // takes the freed slot
  EXPECT_EQ(Hot_Keys[2].Key, key::F10);
  Key(key::F10);
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(ran, std::vector<int>{10});

  Remove_Hot_Key(key::F9);  // in no slot
  // Removing a key that is in no slot must leave all five slots filled, including slot 2, which
  // now holds F10.
  for (int i = 0; i < 5; ++i) EXPECT_NE(Hot_Keys[i].Key, 0) << i;
}

// F1 stands in slots 0 and 2. Enabling and removing search from the highest slot down and stop at
// the first match, so both act on slot 2 and the older entry in slot 0 survives.
TEST_F(KeyboardTest, SameKeyTwiceRemovedAndEnabledFromTheTop) {
  std::vector<int> ran;
  Add_Hot_Key(key::F1, [&] { ran.push_back(1); });
  Add_Hot_Key(key::F2, [&] { ran.push_back(2); });
  Add_Hot_Key(key::F1, [&] { ran.push_back(3); });
  Enable_Hot_Key(key::F1, false);
  EXPECT_TRUE(Hot_Keys[0].Active);
  EXPECT_FALSE(Hot_Keys[2].Active);
  Enable_Hot_Key(key::F1, true);
  Remove_Hot_Key(key::F1);
  EXPECT_EQ(Hot_Keys[0].Key, key::F1);
  EXPECT_EQ(Hot_Keys[2].Key, 0);
  Key(key::F1);
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(KeyboardTest, SuspendedHotKeysComeBack) {
  Add_Hot_Key(key::F1, [] {});
  Add_Hot_Key(key::F2, [] {});
  Hot_Keys[1].Active = false;
  {
    // The guard's end of scope must restore each slot's own state, not switch everything on: slot
    // 1 was inactive before and has to stay so.
    HotKeysSuspended suspended;
    Key(key::F1);
    EXPECT_EQ(Read_Key(), key::F1);
  }
  EXPECT_TRUE(Hot_Keys[0].Active);
  EXPECT_FALSE(Hot_Keys[1].Active);
}

TEST_F(KeyboardTest, IdleProcedureRunsWhileWaiting) {
  Wait(1000);
  Key('k');
  uint64_t start = backend_.NowMs();
  EXPECT_EQ(Read_Key(), 'k');
  EXPECT_GE(backend_.NowMs() - start, 1000u);
  EXPECT_GE(idle_calls_, 2);  // at least every 500 ms, for the clock
  // The count restarts so that the second read, whose key is already there, can be checked on its
  // own.
  idle_calls_ = 0;
  Key('l');  // already waiting: one poll
  EXPECT_EQ(Read_Key(), 'l');
  EXPECT_EQ(idle_calls_, 1);
}

TEST_F(KeyboardTest, IdleWaitWakesAtMostTwiceASecond) {
  Wait(10000);
  Key('k');
  EXPECT_EQ(Read_Key(), 'k');
  EXPECT_LE(idle_calls_, 21);  // 20 wakes and the call that finds the key
  EXPECT_GE(idle_calls_, 10);
}

struct MoveCase {
  int dx, dy;
  int code;  // 0: no mouse key, the console key comes
};

// The thresholds differ by direction because the pointer starts on the last pixel of an 8-pixel
// cell. To the right, 319 + 17 = 336 is column 42, three further, while 335 is still column 41. To
// the left, 319 - 8 = 311 is already column 38. Rows work alike from 103. When both directions
// pass their threshold, the vertical one wins.
TEST_F(KeyboardTest, MouseThresholds) {
  // The pointer is placed at (319, 103) at every read: column 39, row 12.
  const std::vector<MoveCase> cases = {
      {17, 0, key::MouseRight}, {16, 0, 0},  {-8, 0, key::MouseLeft}, {-7, 0, 0},
      {0, 17, key::MouseDown},  {0, 16, 0},  {0, -8, key::MouseUp},   {0, -7, 0},
      {17, 17, key::MouseDown}, {17, -8, key::MouseUp}, {-8, 17, key::MouseDown}, {-8, -8, key::MouseUp},
      {16, 16, 0},
  };
  for (const auto& c : cases) {
    Move(c.dx, c.dy);
    Key('z');
    EXPECT_EQ(Read_Key(), c.code ? c.code : 'z') << c.dx << "," << c.dy;
    // Without a mouse key the first read already took the 'z', so a second read is made only after
    // a mouse key. It would give another mouse key if the pointer had stayed where it was moved.
    if (c.code) {
      EXPECT_EQ(Read_Key(), 'z') << "the pointer was not placed again";
    }
  }
}

TEST_F(KeyboardTest, MouseKeyBeforeAWaitingKey) {
  Move(0, 24);
  Key('z');
  EXPECT_EQ(Read_Key(), key::MouseDown);
  EXPECT_EQ(Read_Key(), 'z');
}

TEST_F(KeyboardTest, MouseButtons) {
  Button(Step::MouseClick, 0);
  EXPECT_EQ(Read_Key(), key::MouseLeftButton);
  uint64_t start = backend_.NowMs();
  Button(Step::MouseClick, 1);
  EXPECT_EQ(Read_Key(), key::MouseRightButton);
  EXPECT_GE(backend_.NowMs() - start, 200u);  // the button is held off before the next read
}

TEST_F(KeyboardTest, HeldLeftButtonRepeatsFiveTimesASecond) {
  // The press has no release after it, so the button stays down for the reads below; five repeats
  // in exactly 1000 ms are 200 ms each.
  Button(Step::MousePress, 0);
  EXPECT_EQ(Read_Key(), key::MouseLeftButton);
  uint64_t start = backend_.NowMs();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Read_Key(), key::MouseLeftButton);
  EXPECT_EQ(backend_.NowMs() - start, 1000u);
}

TEST_F(KeyboardTest, NoMouseMeansNoMouseKeys) {
  backend_.SetMousePresent(false);
  // The keyboard is set up again after the mouse is taken away, because the fixture's own setup
  // ran before that.
  Init_Keyboard();
  Move(0, 40);
  Button(Step::MouseClick, 0);
  Key('z');
  EXPECT_EQ(Read_Key(), 'z');
}

TEST_F(KeyboardTest, ConsoleKeySkipsQueueMouseHotKeysAndIdle) {
  bool ran = false;
  Add_Hot_Key(key::F1, [&] { ran = true; });
  Push_Key('q');
  Move(0, 40);
  Scan(76);  // ignored
  Key(key::F1);
  EXPECT_EQ(Read_Console_Key(), key::F1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(idle_calls_, 0);
  // The queued 'q' outlived the direct console read, and it still comes before the pending mouse
  // move.
  EXPECT_EQ(Read_Key(), 'q');
}

}  // namespace
