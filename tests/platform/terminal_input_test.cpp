// The terminal's bytes through the input side of the terminal backend into
// Read_Key, with simulated time: what a user of the real terminal gets.
#include "platform/terminal_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/keyboard.h"

namespace {
// A terminal that sends byte chunks, each some milliseconds after the one before.
class ByteTerminal : public Backend {
 public:
  explicit ByteTerminal(DecoderSettings s = {}) : input_(s, true) {}
  void Send(std::string bytes, int after_ms = 0) { script_.push_back({after_ms, std::move(bytes)}); }
  uint64_t Now() const { return now_; }
  TerminalInput& Input() { return input_; }

  void Present() override {}
  // Passes simulated time up to the earliest of three moments: the caller's timeout, the decoder's
  // deadline and the next chunk. With a timeout of 1000, no deadline and a chunk due after 10, it
  // advances 10.
  void WaitInput(int timeout_ms) override {
    int due = input_.MsUntilDeadline(now_);
    // With no bytes left and no deadline running, no key can come any more. The exception ends a
    // test that reads one key too many, where waiting on would loop without end.
    if (script_.empty() && due < 0) throw std::runtime_error("the terminal has nothing more to send");
    int wait = timeout_ms;
    if (due >= 0 && due < wait) wait = due;
    if (!script_.empty() && script_.front().after_ms < wait) wait = script_.front().after_ms;
    Advance(wait);
  }
  bool KeyWaiting() override { return input_.KeyWaiting(); }
  ConsoleKey ReadConsoleKey() override { return input_.PopKey(); }
  void FlushKeys() override { input_.Flush(); }
  bool MousePresent() override { return true; }
  MouseState ReadMouse() override { return input_.Mouse().Read(); }
  void PlaceMouse(int x, int y) override { input_.Mouse().Place(x, y); }
  int ButtonPresses(int button) override { return input_.Mouse().Presses(button); }
  void Tone(int, int) override {}
  void Sleep(int ms) override { Advance(ms); }
  uint64_t NowMs() override { return now_; }

 private:
  struct Chunk {
    int after_ms;
    std::string bytes;
  };
  // Feeds each chunk that falls due at its own time, not at the end of the wait. Two chunks of 10
  // ms each and a wait of 25 are fed at 10 and 20, and the 5 left over pass after the loop. A wait
  // of 0 still delivers chunks with no delay.
  void Advance(int ms) {
    while (!script_.empty() && script_.front().after_ms <= ms) {
      ms -= script_.front().after_ms;
      now_ += static_cast<uint64_t>(script_.front().after_ms);
      input_.Feed(script_.front().bytes, now_);
      script_.pop_front();
    }
    // A delay counts from the chunk before it, so the time already waited comes off the next one:
    // 300 after a wait of 100 leaves 200.
    if (!script_.empty()) script_.front().after_ms -= ms;
    now_ += static_cast<uint64_t>(ms);
    // Expires deadlines after feeding, so that bytes arriving within this wait reach the decoder
    // before it gives up on an unfinished sequence.
    input_.Expire(now_);
  }

  TerminalInput input_;
  std::deque<Chunk> script_;
  uint64_t now_ = 0;
};

class TerminalKeys : public ::testing::Test {
 protected:
  void Use(ByteTerminal& t) {
    Set_Backend(&t);
    Init_Keyboard();
  }
  // The terminal is a local of the test body and gone by now, so its pointer must not stay
  // registered for the next test.
  void TearDown() override { Set_Backend(nullptr); }
  std::vector<int> Read(int n) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) keys.push_back(Read_Key());
    return keys;
  }
};

TEST_F(TerminalKeys, ExtendedKeysArriveAsTheirKeyCodes) {
  ByteTerminal t;
  Use(t);
  // The literal is split before the 9 because a hex escape takes in all hex digits that follow it.
  // Seven sequences give seven keys in order; the fourth and the sixth both come out as 143.
  t.Send("\x1bOP\x1b[1;5D\x1b[5;5~\x1b[23;5~\x1b" "9\x1b[Z\x1b[1;3P");
  EXPECT_EQ(Read(7), (std::vector<int>{187, 243, 138, 143, 134, 143, 232}));
}

TEST_F(TerminalKeys, KeysThePcIgnoresAreSkipped) {
  ByteTerminal t;
  Use(t);
  t.Send("\x1b[1;5A\x1b[Ex");  // Ctrl-Up, keypad 5
  EXPECT_EQ(Read(1), (std::vector<int>{'x'}));
}

TEST_F(TerminalKeys, EscAloneArrivesWithinFiftyMilliseconds) {
  ByteTerminal t;
  Use(t);
  t.Send("\x1b");
  EXPECT_EQ(Read_Key(), 27);
  // An Esc byte may also be the start of a longer sequence, so it becomes a key only once nothing
  // has followed it for a while.
  EXPECT_LE(t.Now(), 50u);
}

TEST_F(TerminalKeys, EscDigitsGiveFunctionKeys) {
  DecoderSettings s;
  s.EscDigits = true;
  ByteTerminal t(s);
  Use(t);
  t.Send("\x1b");
  // The digit comes 300 ms after the first Esc and still joins it to one key. The second Esc comes
  // at 300 + 100 = 400 with nothing after it, and half a second more gives the 900 below.
  t.Send("0", 300);
  t.Send("\x1b", 100);
  EXPECT_EQ(Read_Key(), 196);  // F10
  EXPECT_EQ(Read_Key(), 27);
  EXPECT_GE(t.Now(), 900u);  // the plain Esc waited the full half second
}

TEST_F(TerminalKeys, MouseGivesTheMouseCodes) {
  // Left and up give a key after one cell, right and down only after three. Where the motion is
  // too small, the x sent after it must be the first key read. In the X10 case each byte carries
  // 32 extra: \x48 is column 72 - 32 = 40, \x2d row 45 - 32 = 13, and # is 35 - 32 = 3, a release.
  struct {
    const char* what;
    std::vector<std::string> chunks;
    int key;
  } cases[] = {
      {"wheel up", {"\x1b[<64;40;13M"}, 128},
      {"wheel down", {"\x1b[<65;40;13M"}, 129},
      {"left click", {"\x1b[<0;40;13M\x1b[<0;40;13m"}, 133},
      {"right click", {"\x1b[<2;40;13M\x1b[<2;40;13m"}, 132},
      {"three columns right", {"\x1b[<35;40;13M", "\x1b[<35;43;13M"}, 131},
      {"one column left", {"\x1b[<35;40;13M", "\x1b[<35;39;13M"}, 130},
      {"one row up", {"\x1b[<35;40;13M", "\x1b[<35;40;12M"}, 128},
      {"three rows down", {"\x1b[<35;40;13M", "\x1b[<35;40;16M"}, 129},
      {"two columns right is not enough", {"\x1b[<35;40;13M", "\x1b[<35;42;13M", "x"}, 'x'},
      {"two rows down is not enough", {"\x1b[<35;40;13M", "\x1b[<35;40;15M", "x"}, 'x'},
      {"X10 encoding", {"\x1b[M \x48\x2d\x1b[M#\x48\x2d"}, 133},
  };
  for (const auto& c : cases) {
    ByteTerminal t;
    Use(t);
    for (const auto& chunk : c.chunks) t.Send(chunk, 10);
    EXPECT_EQ(Read_Key(), c.key) << c.what;
  }
}

// A click is about the cell it was made on, wherever the pointer was reported before.
TEST_F(TerminalKeys, AClickTellsItsCellAndIsNoMove) {
  struct {
    const char* what;
    std::vector<std::string> chunks;
    int column, row;
  } cases[] = {
      {"first report", {"\x1b[<0;12;7M\x1b[<0;12;7m"}, 12, 7},
      {"far from the last motion", {"\x1b[<35;40;13M", "\x1b[<0;70;22M\x1b[<0;70;22m"}, 70, 22},
      {"after moving there", {"\x1b[<35;40;13M", "\x1b[<35;41;13M", "\x1b[<0;41;13M\x1b[<0;41;13m"}, 41, 13},
  };
  // In the second case the pointer jumps 30 columns and 9 rows with the click itself. Taken as a
  // motion, that would put a movement key in front of the click.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteTerminal t;
    Use(t);
    for (const auto& chunk : c.chunks) t.Send(chunk, 10);
    EXPECT_EQ(Read_Key(), key::MouseLeftButton);
    EXPECT_EQ(Mouse_Click.Column, c.column);
    EXPECT_EQ(Mouse_Click.Row, c.row);
  }
}

TEST_F(TerminalKeys, EachWheelStepIsOneKey) {
  ByteTerminal t;
  Use(t);
  t.Send("\x1b[<65;40;13M\x1b[<65;40;13M\x1b[<64;40;13Mx");
  EXPECT_EQ(Read(4), (std::vector<int>{129, 129, 128, 'x'}));
}

TEST_F(TerminalKeys, HeldLeftButtonRepeatsFiveTimesASecond) {
  ByteTerminal t;
  Use(t);
  t.Send("\x1b[<0;40;13M");
  // The release comes a full second after the press, so five keys in all means one per 200 ms. The
  // x ends the counting loop.
  t.Send("\x1b[<0;40;13m", 1000);
  t.Send("x", 10);
  int clicks = 0;
  while (Read_Key() == 133) ++clicks;
  EXPECT_EQ(clicks, 5);
}

TEST_F(TerminalKeys, FlushDropsWhatIsWaiting) {
  ByteTerminal t;
  Use(t);
  // Ends in the middle of a sequence. If the flush kept those bytes, the d sent next would be
  // taken as their ending and not as a letter.
  t.Send("ab\x1b[<0;40;13M\x1b[<0;40;13m\x1b[1;");
  // A wait of 0 feeds what is already due without reading a key, so that there is something
  // waiting to be dropped.
  t.WaitInput(0);
  t.FlushKeys();
  t.Send("d", 10);
  EXPECT_EQ(Read_Key(), 'd');
}
// Behind "Venster te klein" nothing the user types or clicks may act on the
// unseen screen; once it is shown again the mouse goes on from where it is.
TEST_F(TerminalKeys, InputIsDroppedWhileTheWindowIsTooSmall) {
  ByteTerminal t;
  Use(t);
  // The motion report sets a known pointer position, and the x stays unread so that SetIgnoring
  // also has a waiting key to drop.
  t.Send("\x1b[<35;40;13Mx");
  t.WaitInput(0);
  t.Input().SetIgnoring(true);  // the window became too small before x was read
  // The last report presses the left button at 45,20 and does not release it, so the button is
  // still down while input is ignored.
  t.Send("\rs\x1b[<0;40;13M\x1b[<0;40;13m\x1b[<65;40;13M\x1b[<35;45;20M\x1b[<0;45;20M");
  t.WaitInput(0);
  EXPECT_FALSE(t.KeyWaiting());
  EXPECT_EQ(t.ButtonPresses(0), 0);
  t.Send("\x1b[<0;45;20m");  // the button held when it became too small comes up unseen
  t.WaitInput(0);
  t.Input().SetIgnoring(false);
  // Reports the place the pointer already reached while input was ignored. If that motion had been
  // lost altogether, the step from 40,13 to 45,20 would give a mouse key before the y.
  t.Send("\x1b[<35;45;20My", 10);
  EXPECT_EQ(Read_Key(), 'y');
}

}  // namespace
