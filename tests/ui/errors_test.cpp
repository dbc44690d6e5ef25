// The fatal-error path: what the engine and the menus record, the three
// composed lines, and the error box on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/errors.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Follows a fatal error from the variables that describe it, through the three composed lines, to
// the box on the screen. Engine fills those variables directly, so that composing and drawing can
// be tested without a halt. The tests that do call Engine_Error or Menu_Error expect a ProgramHalt
// exception, with Error_Exit run before it. The box tests queue their checks ahead of a key, so
// the checks look at the screen while the box waits.
class ErrorsTest : public ToolkitTest {
 protected:
  static void Engine(uint16_t code, const std::string& file, int32_t record) {
    Error_Location = 1;
    EngineError = code;
    ErrorFileName = file;
    ErrorRecord = record;
  }
  static void Menu(uint16_t number) {
    Error_Location = 2;
    MenuError = number;
  }
};

struct LinesCase {
  uint16_t code;
  std::string file;
  int32_t record;
  std::string line1, line2, line3;
};

TEST_F(ErrorsTest, EngineErrorLines) {
  const std::vector<LinesCase> cases = {
      {2, "houtnaam.dta", 17, "Plaats 1 : Fout (   2)", "Bestand niet gevonden",
       "Bestand houtnaam.dta   Record   17"},
      {7, "", 0, "Plaats 1 : Fout (   7)", "", ""},
      {1003, "Landen.dta", 0, "Plaats 1 : Fout (1003)", "Bestand gemaakt met andere rekord-lengte",
       "Bestand Landen.dta   Record    0"},
      {1005, "x", 123456, "Plaats 1 : Fout (1005)", "Onvoldoende geheugen (Page stack)", "Bestand x   Record 123456"},
      {101, "", 5, "Plaats 1 : Fout ( 101)", "Disk schrijffout", ""},
      {12345, "", 0, "Plaats 1 : Fout (12345)", "", ""},
      {204, "", 0, "Plaats 1 : Fout ( 204)", "Ongeldige pointer handeling", ""},
  };
  for (const auto& c : cases) {
    Engine(c.code, c.file, c.record);
    ErrorLines l = Compose_Error_Lines();
    EXPECT_EQ(l.Line1, c.line1) << c.code;
    EXPECT_EQ(l.Line2, c.line2) << c.code;
    EXPECT_EQ(l.Line3, c.line3) << c.code;
  }
}

TEST_F(ErrorsTest, EngineErrorRecordsAndEndsOnce) {
  int exits = 0;
  // The expectations run inside Engine_Error, so they prove that location, name and record are
  // filled in before the hook is called. The name of 80 characters arrives cut to 66.
  Error_Exit = [&] {
    ++exits;
    EXPECT_EQ(Error_Location, 1);
    EXPECT_EQ(ErrorFileName, std::string(66, 'f'));
    EXPECT_EQ(ErrorRecord, 42);
  };
  EngineError = 103;
  EXPECT_THROW(Engine_Error(std::string(80, 'f'), 42), ProgramHalt);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(ErrorRaised);
  ASSERT_EQ(backend_.Tones().size(), 1u);
  EXPECT_EQ(backend_.Tones()[0].FrequencyHz, 220);
  EXPECT_EQ(backend_.Tones()[0].DurationMs, 200);

  // An engine error during the shutdown that follows: no tone, no second box.
  EXPECT_THROW(Engine_Error("ander.dta", 1), ProgramHalt);
  // The second call halts again but leaves the hook count, the tones and the recorded name as the
  // first error left them.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(backend_.Tones().size(), 1u);
  EXPECT_EQ(ErrorFileName, std::string(66, 'f'));
}

TEST_F(ErrorsTest, EngineErrorBeforeTheTablesAreOpenOnlyEnds) {
  EngineError = 2;
  // A plain try block, because the exit code has to be read; the line after the call is reached
  // only if no halt comes.
  try {
    Engine_Error("houtnaam.dta", 3);
    ADD_FAILURE() << "no halt";
  } catch (const ProgramHalt& h) {
    EXPECT_EQ(h.ExitCode, 0);
  }
  EXPECT_EQ(Error_Location, 0);
  EXPECT_FALSE(ErrorRaised);
  EXPECT_EQ(backend_.Tones().size(), 1u);
}

TEST_F(ErrorsTest, MenuErrorCallsErrorExitAndHalts) {
  int exits = 0;
  Error_Exit = [&] {
    ++exits;
    EXPECT_EQ(Error_Location, 2);
    EXPECT_EQ(MenuError, 5);
  };
  try {
    Menu_Error(5);
    ADD_FAILURE() << "no halt";
  } catch (const ProgramHalt& h) {
    EXPECT_EQ(h.ExitCode, 0);
  }
  EXPECT_EQ(exits, 1);
}

TEST_F(ErrorsTest, BoxLayout) {
  // Gives every cell a known pattern, so that the edges of the box and the restored screen can be
  // checked against it.
  for (auto& row : Video_Memory)
    for (auto& c : row) c = Cell{0xB0, 0x07};
  std::vector<Cell> before(&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25);
  Colours.MessageFg = 1;
  Colours.MessageBg = 3;
  Engine(2, "houtnaam.dta", 17);
  bool ran_hot_key = false;
  // The hot key and the idle procedure are traps: either would run if the box read its key through
  // the ordinary keyboard path.
  Add_Hot_Key('q', [&] { ran_hot_key = true; });
  int idles = 0;
  Set_Idle_Proc([&] { ++idles; });
  Check([] {
    EXPECT_EQ(CharAt(15, 7), 0xC9);  // double frame
    EXPECT_EQ(CharAt(69, 7), 0xBB);
    EXPECT_EQ(CharAt(15, 17), 0xC8);
    EXPECT_EQ(CharAt(69, 17), 0xBC);
    EXPECT_EQ(CharAt(14, 12), 0xB0);  // no shadow
    EXPECT_EQ(CharAt(40, 18), 0xB0);
    // Background 3 and foreground 1 give 3 * 16 + 1 = 0x31.
    EXPECT_EQ(AttrAt(40, 11), 0x31);
    // Centred between 15 and 65: 51 columns.
    EXPECT_EQ(TextAt(29, 8, 22), "Plaats 1 : Fout (   2)");
    // The 22 characters leave 51 - 22 = 29 columns; half of that, rounded down to 14, gives column
    // 15 + 14 = 29, so column 28 is blank.
    EXPECT_EQ(CharAt(28, 8), ' ');
    EXPECT_EQ(TextAt(30, 9, 21), "Bestand niet gevonden");
    EXPECT_EQ(TextAt(23, 10, 34), "Bestand houtnaam.dta   Record   17");
    EXPECT_EQ(TextAt(17, 12, 49), "Het oplossen van het probleem gebeurt als volgt :");
    EXPECT_EQ(TextAt(17, 13, 52), "- Controleer of het programma juist ge\x8B" "nstalleerd is");
    EXPECT_EQ(TextAt(17, 14, 49), "- Voldoet de Linux-computer aan de eisen (README)");
    EXPECT_EQ(TextAt(17, 15, 40), "- Is dit niet het geval verhelp dit dan.");
    EXPECT_EQ(TextAt(17, 16, 35), "- Installeer het programma opnieuw.");
    EXPECT_EQ(AttrAt(17, 16), 0x31);
    EXPECT_EQ(TextAt(16, 11, 53), std::string(53, ' '));
  });
  backend_.AddKey(ConsoleKey{'q', 0});
  Show_Error_Box();
  EXPECT_EQ(Last_Key, 'q');
  EXPECT_FALSE(ran_hot_key);  // the key comes straight from the console
  EXPECT_EQ(idles, 0);
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(std::memcmp(before.data(), &Video_Memory[0][0], sizeof(Video_Memory)), 0);
}

TEST_F(ErrorsTest, LongLineStartsAtColumn15) {
  Engine(2, std::string(60, 'n'), 1);
  Check([] {
    EXPECT_EQ(TextAt(15, 10, 9), "Bestand n");  // over the frame, not cut
    EXPECT_EQ(CharAt(69, 10), 'n');
  });
  Key(13);
  Show_Error_Box();
}

TEST_F(ErrorsTest, NoBoxWithoutAnError) {
  Show_Error_Box();  // an empty script: any wait would throw
  EXPECT_EQ(CharAt(15, 7), ' ');
  EXPECT_EQ(Window_Count(), 0);
}

}  // namespace
