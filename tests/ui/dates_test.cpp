// The 12-hour clock text, the Dutch date, the clock's place on the screen,
// the file test and the emptying of the type-ahead buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/dates.h"
#include "ui/screen.h"

namespace {

// Pins the clock behind the date and time texts to fixed moments and compares the texts, the
// screen cells and the colours with literal expectations. At and On install a clock source that
// the text functions read when they are called, so a case sets the moment first and asks for the
// text after it. TearDown takes the source away again, so that no fixed moment reaches a later
// test. The other tests work on real files in the temporary directory and on the backend's flush
// counter.
class DatesTest : public ToolkitTest {
 protected:
  void TearDown() override {
    Set_Clock_Source({});
    ToolkitTest::TearDown();
  }
  static void At(int hour, int minute, int second) {
    // Copies the arguments into the source: it is called after this function has returned, when
    // references to them would dangle.
    Set_Clock_Source([=] {
      SystemTime t;
      t.Hour = hour;
      t.Minute = minute;
      t.Second = second;
      return t;
    });
  }
  static void On(int weekday, int day, int month, int year) {
    Set_Clock_Source([=] {
      SystemTime t;
      t.Weekday = weekday;
      t.Day = day;
      t.Month = month;
      t.Year = year;
      return t;
    });
  }
};

struct TimeCase {
  int h, m, s;
  std::string text;
};

TEST_F(DatesTest, TimeOfDayInTwelveHourForm) {
  // Midnight stays 0 and noon is 12 p.m.; from 13 on, 12 is taken off. Only afternoon hours below
  // ten get a leading space, so 13:07:45 takes 13 characters and 9:05:03 takes 12.
  const std::vector<TimeCase> cases = {
      {0, 5, 9, "0:05:09 a.m."},    {0, 0, 0, "0:00:00 a.m."},    {9, 5, 3, "9:05:03 a.m."},
      {10, 0, 0, "10:00:00 a.m."},  {11, 59, 59, "11:59:59 a.m."}, {12, 0, 0, "12:00:00 p.m."},
      {12, 30, 5, "12:30:05 p.m."}, {13, 7, 45, " 1:07:45 p.m."},  {21, 10, 10, " 9:10:10 p.m."},
      {22, 0, 1, "10:00:01 p.m."},  {23, 59, 59, "11:59:59 p.m."},
  };
  for (const auto& c : cases) {
    At(c.h, c.m, c.s);
    EXPECT_EQ(TimeOfDayText(), c.text) << c.h << ":" << c.m << ":" << c.s;
  }
}

struct DateCase {
  int weekday, day, month, year;
  std::string text;
};

TEST_F(DatesTest, DateTextInDutch) {
  // Weekdays count from 0 for Zondag to 6 for Zaterdag, months from 1. The cases touch every
  // weekday and every month once or more.
  const std::vector<DateCase> cases = {
      {6, 21, 12, 1991, "Zaterdag 21 December, 1991"}, {0, 1, 3, 1992, "Zondag 1 Maart, 1992"},
      {1, 6, 1, 2025, "Maandag 6 Januari, 2025"},     {2, 11, 2, 2025, "Dinsdag 11 Februari, 2025"},
      {3, 30, 4, 2025, "Woensdag 30 April, 2025"},    {4, 1, 5, 2025, "Donderdag 1 Mei, 2025"},
      {5, 13, 6, 2025, "Vrijdag 13 Juni, 2025"},      {6, 5, 7, 2025, "Zaterdag 5 Juli, 2025"},
      {0, 31, 8, 2025, "Zondag 31 Augustus, 2025"},   {1, 1, 9, 2025, "Maandag 1 September, 2025"},
      {2, 7, 10, 2025, "Dinsdag 7 Oktober, 2025"},    {3, 19, 11, 2025, "Woensdag 19 November, 2025"},
  };
  for (const auto& c : cases) {
    On(c.weekday, c.day, c.month, c.year);
    EXPECT_EQ(DateText(), c.text);
  }
}

TEST_F(DatesTest, ShowClockWritesOnlyItsTextAtItsPlace) {
  At(13, 7, 45);
  // Fills row 25 with x, so that a cell written beside the second clock text would show.
  Put_Text(1, 25, 7, 0, std::string(80, 'x'));
  ShowClock();  // the default place: column 67, row 1, white on black
  EXPECT_EQ(TextAt(67, 1, 13), " 1:07:45 p.m.");
  EXPECT_EQ(AttrAt(67, 1), 0x0F);

  ClockColumn = 5;
  ClockRow = 25;
  ClockForeground = 0;
  ClockBackground = 7;
  At(9, 5, 3);  // a shorter text leaves the cell after it alone
  ShowClock();
  // Twelve characters from column 5 end at column 16, so columns 4 and 17 must still hold their x.
  EXPECT_EQ(TextAt(4, 25, 14), "x9:05:03 a.m.x");
  // Background in the high four bits, foreground in the low: 7 * 16 + 0 = 0x70.
  EXPECT_EQ(AttrAt(5, 25), 0x70);
  EXPECT_EQ(AttrAt(17, 25), 0x07);

  Init_Dates();
  EXPECT_EQ(ClockColumn, 67);
  EXPECT_EQ(ClockRow, 1);
  EXPECT_EQ(ClockForeground, 15);
  EXPECT_EQ(ClockBackground, 0);
}

TEST_F(DatesTest, FileExistsForFilesOfEveryKindAndDirectories) {
  namespace fs = std::filesystem;
  // The process number keeps test runs that go on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("tv_dates_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Sub");
  std::ofstream(dir / "Kleuren.Def") << "x";
  std::ofstream(dir / ".verborgen") << "x";
  std::ofstream(dir / "alleen.lez") << "x";
  fs::permissions(dir / "alleen.lez", fs::perms::owner_read);

  EXPECT_TRUE(FileExists((dir / "Kleuren.Def").string()));
  EXPECT_TRUE(FileExists((dir / "KLEUREN.DEF").string()));  // names match whatever the case
  EXPECT_TRUE(FileExists((dir / ".verborgen").string()));
  EXPECT_TRUE(FileExists((dir / "alleen.lez").string()));
  EXPECT_TRUE(FileExists((dir / "sub").string()));
  EXPECT_FALSE(FileExists((dir / "Printer.Def").string()));
  EXPECT_FALSE(FileExists(""));
  fs::remove_all(dir);
}

TEST_F(DatesTest, FlushKeyboardReturnsAtOnce) {
  FlushKeyboard();  // an empty script: any wait would throw
  EXPECT_EQ(backend_.Flushes(), 1);
}

}  // namespace
