// The scripted backend every in-process test stands on: keys, mouse steps,
// waits and checks in script order, simulated time, and a clear failure
// instead of a hang when the script runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/video.h"

namespace {

using Step = HeadlessBackend::Step;

// Makes a mouse step for one button: 0 is the left and 1 the right, as the click and press tests
// read them back.
Step mouse(Step::StepKind kind, int button = 0) {
  Step s{kind};
  s.Button = button;
  return s;
}

TEST(HeadlessBackend, KeysInOrderAndExhaustionThrows) {
  HeadlessBackend b;
  EXPECT_FALSE(b.KeyWaiting());
  // An empty script throws here because no later step could ever end the wait.
  EXPECT_THROW(b.WaitInput(100), ScriptExhausted);
  EXPECT_THROW(b.ReadConsoleKey(), ScriptExhausted);
  b.AddKey(ConsoleKey{'a', 0});
  b.AddKey(ConsoleKey{0, 59});
  EXPECT_TRUE(b.KeyWaiting());
  b.WaitInput(100);  // a key is next: returns at once
  // The clock has not moved: a timeout passes only when there is something to wait for.
  EXPECT_EQ(b.NowMs(), 0u);
  EXPECT_EQ(b.ReadConsoleKey().Ch, 'a');
  ConsoleKey k = b.ReadConsoleKey();
  EXPECT_EQ(k.Ch, 0);
  EXPECT_EQ(k.Scan, 59);
  EXPECT_TRUE(b.ScriptEmpty());
  EXPECT_THROW(b.WaitInput(100), ScriptExhausted);
}

// A wait of 0 ms only looks: at the end of the script it waits for nothing,
// and a wait step before it still passes a millisecond at a time.
TEST(HeadlessBackend, AWaitOfNothingOnlyLooks) {
  HeadlessBackend b;
  EXPECT_NO_THROW(b.WaitInput(0));
  Step wait{Step::Wait};
  // Two milliseconds need two looks of 0 ms, each of which takes one off the step. Without that, a
  // program that only polls with 0 would never get past a wait step.
  wait.Ms = 2;
  b.AddStep(std::move(wait));
  b.AddKey(ConsoleKey{'a', 0});
  b.WaitInput(0);
  EXPECT_FALSE(b.KeyWaiting());
  b.WaitInput(0);
  EXPECT_TRUE(b.KeyWaiting());
  EXPECT_EQ(b.NowMs(), 2u);
  EXPECT_EQ(b.ReadConsoleKey().Ch, 'a');
  EXPECT_THROW(b.WaitInput(1), ScriptExhausted);
}

// Only the step at the head of the script counts. The key behind the mouse move is not waiting,
// and reading it does not skip the move; WaitInput has to carry the move out first, which leaves
// the key as the one step left.
TEST(HeadlessBackend, ReadingPastANonKeyStepThrows) {
  HeadlessBackend b;
  Step move{Step::MouseMove};
  move.Dx = 8;
  b.AddStep(move);
  b.AddKey(ConsoleKey{'x', 0});
  EXPECT_FALSE(b.KeyWaiting());
  EXPECT_THROW(b.ReadConsoleKey(), ScriptExhausted);
  b.WaitInput(10);
  EXPECT_TRUE(b.KeyWaiting());
  EXPECT_EQ(b.StepsLeft(), 1u);
}

// A wait step is used up in pieces no longer than the timeout: 250 ms polled by 100 gives 100, 100
// and 50, so three polls and a clock at exactly 250. Sleep then adds its 40 ms directly.
TEST(HeadlessBackend, WaitAdvancesTimeInSlicesOfTheTimeout) {
  HeadlessBackend b;
  Step wait{Step::Wait};
  wait.Ms = 250;
  b.AddStep(wait);
  b.AddKey(ConsoleKey{'x', 0});
  int polls = 0;
  while (!b.KeyWaiting()) {
    b.WaitInput(100);
    ++polls;
  }
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(b.NowMs(), 250u);
  b.Sleep(40);
  EXPECT_EQ(b.NowMs(), 290u);
}

TEST(HeadlessBackend, ChecksRunInScriptOrderWhenInputIsAskedFor) {
  HeadlessBackend b;
  std::vector<std::string> log;
  auto check = [&](const char* what) {
    Step s{Step::Inspect};
    // The log is captured by reference and the text pointer by value, because the check runs long
    // after this lambda has returned and its parameter is gone.
    s.Check = [&log, what] { log.push_back(what); };
    return s;
  };
  b.AddStep(check("first"));
  b.AddKey(ConsoleKey{'a', 0});
  b.AddStep(check("second"));
  b.AddStep(check("third"));
  EXPECT_TRUE(log.empty());
  // Asking for a key runs the checks that stand before it, so "first" is logged here and not when
  // the step was added.
  EXPECT_TRUE(b.KeyWaiting());
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // Taking the key does not run the checks behind it; they wait until input is asked for again, so
  // they see what the program did with the key.
  b.ReadConsoleKey();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_THROW(b.WaitInput(100), ScriptExhausted);  // checks run, then nothing is left
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

// Steps move the pointer relative to where it is: 319 - 8 = 311 and 103 + 17 = 120. PlaceMouse
// sets it outright, whatever moves came before.
TEST(HeadlessBackend, MouseMovesArePixelsFromThePlacedPointer) {
  HeadlessBackend b;
  EXPECT_TRUE(b.MousePresent());
  b.PlaceMouse(319, 103);
  Step move{Step::MouseMove};
  move.Dx = -8;
  move.Dy = 17;
  b.AddStep(move);
  b.WaitInput(100);
  MouseState m = b.ReadMouse();
  EXPECT_EQ(m.X, 311);
  EXPECT_EQ(m.Y, 120);
  EXPECT_FALSE(m.Left);
  b.PlaceMouse(319, 103);
  EXPECT_EQ(b.ReadMouse().X, 319);
  b.SetMousePresent(false);
  EXPECT_FALSE(b.MousePresent());
}

// The button state and the press count are kept apart: the first ReadMouse shows the click and
// releases it, while the count stays until ButtonPresses asks for that button. Button numbers
// outside the range give 0.
TEST(HeadlessBackend, ClickIsSeenOnceAndCountedOnce) {
  HeadlessBackend b;
  b.AddStep(mouse(Step::MouseClick, 1));
  b.WaitInput(100);
  MouseState m = b.ReadMouse();
  EXPECT_TRUE(m.Right);
  EXPECT_FALSE(m.Left);
  EXPECT_FALSE(b.ReadMouse().Right);  // released after being seen
  EXPECT_EQ(b.ButtonPresses(0), 0);
  EXPECT_EQ(b.ButtonPresses(1), 1);
  EXPECT_EQ(b.ButtonPresses(1), 0);  // the count resets
  EXPECT_EQ(b.ButtonPresses(2), 0);
  EXPECT_EQ(b.ButtonPresses(-1), 0);
}

TEST(HeadlessBackend, PressHoldsUntilRelease) {
  HeadlessBackend b;
  b.AddStep(mouse(Step::MousePress, 0));
  b.AddStep(mouse(Step::MouseRelease, 0));
  // One WaitInput carries out one step, so the release stays in the script and the button reads as
  // down however often it is asked.
  b.WaitInput(100);
  EXPECT_TRUE(b.ReadMouse().Left);
  EXPECT_TRUE(b.ReadMouse().Left);
  b.WaitInput(100);
  EXPECT_FALSE(b.ReadMouse().Left);
  EXPECT_EQ(b.ButtonPresses(0), 1);
}

TEST(HeadlessBackend, TonesFlushesAndPresentsAreRecorded) {
  HeadlessBackend b;
  b.Sleep(5);
  b.Tone(800, 100);
  b.Tone(220, 200);
  ASSERT_EQ(b.Tones().size(), 2u);
  EXPECT_EQ(b.Tones()[0].FrequencyHz, 800);
  EXPECT_EQ(b.Tones()[0].DurationMs, 100);
  EXPECT_EQ(b.Tones()[0].AtMs, 5u);
  // The second tone starts at 5 + 100 = 105 ms, and after its 200 ms the clock stands at 305.
  EXPECT_EQ(b.Tones()[1].AtMs, 105u);  // a tone takes its time
  EXPECT_EQ(b.NowMs(), 305u);
  b.FlushKeys();
  EXPECT_EQ(b.Flushes(), 1);
  b.Present();
  b.Present();
  EXPECT_EQ(b.Presents(), 2);
}

TEST(Video, ResetGivesBlankGreyOnBlackAndTheNormalCursor) {
  // The screen and cursor are spoiled first, so that the checks below fail if Reset_Video leaves
  // them alone.
  Video_Memory[3][4] = Cell{'x', 0x4E};
  Video_Cursor = VideoCursor{40, 12, 14, 0};
  EXPECT_FALSE(Cursor_Visible());
  Reset_Video();
  for (const auto& row : Video_Memory)
    for (const auto& c : row) {
      ASSERT_EQ(c.Ch, ' ');
      ASSERT_EQ(c.Attr, 0x07);
    }
  EXPECT_EQ(Video_Cursor.X, 1);
  EXPECT_EQ(Video_Cursor.Y, 1);
  EXPECT_TRUE(Cursor_Visible());
  // Cell (x, y) lies at byte offset (y - 1) * 160 + (x - 1) * 2.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&Video_Memory[24][79]) - reinterpret_cast<const uint8_t*>(Video_Memory),
            24 * 160 + 79 * 2);
}

TEST(HeadlessBackend, ProgressIsShownAtOnceThenEveryGap) {
  HeadlessBackend b;
  // Present_Progress reaches the screen through the backend set here. It must be unset before the
  // test ends, since b is a local and the pointer would outlive it.
  Set_Backend(&b);
  Present_Progress(true);
  EXPECT_EQ(b.Presents(), 1);
  Present_Progress();
  // One millisecond short of the gap nothing may be shown; the Sleep(1) below reaches it exactly,
  // and that is enough.
  b.Sleep(Progress_Gap_Ms - 1);
  Present_Progress();
  EXPECT_EQ(b.Presents(), 1) << "shown again before the gap was over";
  b.Sleep(1);
  Present_Progress();
  EXPECT_EQ(b.Presents(), 2);
  // No time has passed since the last showing, yet true shows it regardless of the gap.
  Present_Progress(true);
  EXPECT_EQ(b.Presents(), 3);
  Set_Backend(nullptr);
}

}  // namespace
