// The print position, the control codes, the devices and the fault and Esc dialogues.
#include "print/output.h"

#include <gtest/gtest.h>

#include <string>

#include "print/codes.h"
#include "print/print_fixture.h"
#include "support/scenario.h"
#include "ui/keyboard.h"

using namespace std::string_literals;

namespace {

struct PrintCall {
  int32_t column, line;
  std::string text;
  std::string bytes;  // what this call sends
  int32_t line_after, column_after;
};

class PrintAtTest : public PrintTest {};

TEST_F(PrintAtTest, PositionsByCarriageReturnsLineFeedsAndSpaces) {
  // A target line below the current one costs a line feed per line, and one above it a page eject.
  // After that, a column to the right of the print position takes spaces only; any other column
  // takes a carriage return first. So column 10 after a line feed needs ten spaces, but column 0
  // needs another \r.
  const PrintCall calls[] = {
      {10, 3, "abc", "\r\n\r\n" + std::string(10, ' ') + "abc", 3, 13},
      {5, 3, "x", "\r" + std::string(5, ' ') + "x", 3, 6},   // over the same line
      {8, 3, "yz", "  yz", 3, 10},                            // further right: spaces only
      {0, 12, "", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r", 12, 0},
      {0, 0, "", "\x0C\r", 0, 0},                             // EjectPage on line 12
      {0, 0, "", "\r", 0, 0},                                 // EjectPage on line 0: no form feed
      {2, 1, "a", "\r\n  a", 1, 3},
      {0, 0, "b", "\x0C\rb", 0, 1},                           // a line above starts a new page
  };
  OpenOutput();
  CurrentLine = 1;
  std::string expected;
  for (const PrintCall& c : calls) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.column) + "," + std::to_string(c.line));
    PrintAt(c.column, c.line, c.text);
    // Printed returns everything sent since the start, so the expected bytes are added up call by
    // call.
    expected += c.bytes;
    EXPECT_EQ(Printed(), expected);
    EXPECT_EQ(CurrentLine, c.line_after);
    EXPECT_EQ(CurrentColumn, c.column_after);
  }
}

TEST_F(PrintAtTest, TheFormFeedIsTheChosenPrintersCode) {
  // Codes are numbered from 1 but stored from index 0.
  PrinterCodes.Codes[code::FormFeed - 1] = "\x1B\x0C";
  OpenOutput();
  PrintAt(0, 2, "a");
  EjectPage();
  EXPECT_EQ(Printed(), "\r\n\r\n\ra\x1B\x0C\r");
}

TEST(PrinterCodes, StoredBytesGiveTheCode) {
  const struct {
    uint8_t stored[3];
    // Codes may contain zero bytes. The expected texts that do are written with the s suffix,
    // because a plain literal would end at the first zero.
    std::string code;
  } cases[] = {
      {{27, 45, 200}, "\x1B\x2D\x00"s},  // 200 stands for the byte 0
      {{0, 12, 0}, "\x0C"},              // 0 is no byte
      {{0, 0, 0}, ""},
      {{200, 200, 200}, "\0\0\0"s},
      {{27, 83, 48}, "\x1B\x53\x30"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredCode(c.stored), c.code);
}

TEST(PrinterCodes, APrintersDefinitionKeepsItsStoredBytes) {
  PrinterDef p;
  std::memset(&p, 0, sizeof p);
  // Code n takes three bytes from index (n - 1) * 3: code 2 starts at 3 and code 17 at 48.
  p.Codes[3] = 27, p.Codes[4] = 45, p.Codes[5] = 200;  // code 2, underline off
  p.Codes[48] = 12;                                   // code 17, form feed
  p.PageLength = 72;
  const PrinterCodeSet set = CodesOf(p);
  EXPECT_EQ(set(code::UnderlineOff), "\x1B\x2D\x00"s);
  EXPECT_EQ(set(code::FormFeed), "\x0C");
  EXPECT_EQ(set(code::BoldOn), "");
  EXPECT_EQ(set.PageLength, 72);
  // The 200 is turned into a zero byte only in the set that CodesOf returns; the definition itself
  // stays as stored.
  EXPECT_EQ(p.Codes[5], 200);
  EXPECT_EQ(DefaultPrinterCodes()(code::UnderlineOff), "\x1B\x2D\x00"s);
  EXPECT_EQ(DefaultPrinterCodes().PageLength, 66);
}

// The fault window on a device that fails, with a retry (Enter) and a stop (Esc).
class PrinterFault : public PrintTest {
 protected:
  // The wait keeps the check from running at the key test of PrintAt, before the window is up.
  // The cause stands centred on the line between the title and the keys.
  void ExpectFaultWindow(const std::string& title, const std::string& cause) {
    backend_.AddStep(HeadlessBackend::Step{HeadlessBackend::Step::Wait, {}, 0, 0, 0, 1});
    Check([=] {
      EXPECT_EQ(TextAt(26, 11, 29), title) << ScreenDump();
      // Centres the cause in 29 places, an odd place left over going to the right. "het apparaat
      // is vol" has 19 characters, so 5 spaces stand on either side.
      const size_t left = (29 - cause.size()) / 2;
      EXPECT_EQ(TextAt(26, 12, 29), std::string(left, ' ') + cause + std::string(29 - left - cause.size(), ' '))
          << ScreenDump();
      EXPECT_EQ(TextAt(26, 13, 29), "Enter=Vervolg Escape=Afbreken");
    });
  }
};

TEST_F(PrinterFault, AFullDiskAsksUntilTheJobIsStopped) {
  // This device accepts being opened but answers each write as a full disk would, so a retry fails
  // in the same way.
  UsePrinter("/dev/full");
  OpenOutput();
  ExpectFaultWindow("   Printer Storing.......    ", "het apparaat is vol");
  Key(key::Enter);  // try again: fails again
  ExpectFaultWindow("   Printer Storing.......    ", "het apparaat is vol");
  Key(key::Esc);
  PrintAt(3, 0, "abc");
  EXPECT_TRUE(PrintAborted);
  PrintAt(0, 5, "more");  // nothing more is tried
  EXPECT_TRUE(backend_.ScriptEmpty());
  EXPECT_EQ(backend_.Tones().size(), 2u) << "a beep with each window";
  EXPECT_EQ(Window_Count(), 0);
  EndPrintJob();
  EXPECT_FALSE(PrintAborted);
  // The Enter and Esc that answered the window must not remain as the last key for the code that
  // runs after the print.
  EXPECT_EQ(Last_Key, 0);
}

TEST_F(PrinterFault, ACommandThatFailsIsRunAgainWithTheWholeJob) {
  // Takes in its whole input before it fails. Both files are appended to, so they show how often
  // the command ran and what it received each time.
  UsePrinter("|cat >> jobs; echo run >> runs; exit 1");
  OpenOutput();
  PrintAt(0, 1, "first");
  PrintAt(0, 2, "second");
  // Queued only after the two prints, since a print looks for keys and would use the steps up. The
  // refusal shows once the command has ended, which is at EndPrintJob.
  ExpectFaultWindow("   Printer Storing.......    ", "opdracht weigerde de taak");
  Key(key::Enter);
  ExpectFaultWindow("   Printer Storing.......    ", "opdracht weigerde de taak");
  Key(key::Esc);
  EndPrintJob();
  EXPECT_TRUE(backend_.ScriptEmpty());
  EXPECT_EQ(FileText(File("runs")), "run\nrun\n");
  const std::string job = "\r\n\rfirst\r\n\rsecond";
  // The retry starts a new command and sends the job from its beginning, so both lines arrive
  // twice.
  EXPECT_EQ(FileText(File("jobs")), job + job);
  EXPECT_FALSE(PrintAborted);
}

TEST_F(PrinterFault, ARetryThatSucceedsHandsOverTheJob) {
  // The file named tried tells the two runs apart: the first run creates it, swallows its input
  // and fails, the second finds it and stores the job.
  UsePrinter("|if [ -e tried ]; then cat > job; else touch tried; cat > /dev/null; exit 1; fi");
  OpenOutput();
  PrintAt(4, 0, "sheet");
  EjectPage();
  ExpectFaultWindow("   Printer Storing.......    ", "opdracht weigerde de taak");
  Key(key::Enter);
  EndPrintJob();
  EXPECT_TRUE(backend_.ScriptEmpty());
  EXPECT_EQ(FileText(File("job")), "    sheet\r");
}

TEST_F(PrinterFault, EachJobIsACommandRunOfItsOwn) {
  // $$ is the process number of the shell, so each run leaves a file of its own, and the count
  // written last is the number of runs.
  UsePrinter("|cat > job.$$; ls job.* | wc -l > count");
  OpenOutput();
  PrintAt(0, 0, "one");
  EndPrintJob();
  PrintAt(0, 0, "two");
  EndPrintJob();
  EndPrintJob();  // an empty job runs nothing
  EXPECT_EQ(FileText(File("count")), "2\n");
}

TEST_F(PrinterFault, ACommandThatCannotBeStartedIsAFault) {
  // The shell itself does start; it is the exec that fails, and the shell then ends with status
  // 127 instead of the 1 used in the tests above. The window gives another cause for it.
  UsePrinter("|exec /nonexistent/printer-command");
  OpenOutput();
  ExpectFaultWindow("   Printer Storing.......    ", "geen printeropdracht gevonden");
  Key(key::Esc);
  PrintAt(0, 0, "x");
  EndPrintJob();
  EXPECT_TRUE(backend_.ScriptEmpty());
}

TEST_F(PrinterFault, AFileThatCannotBeOpenedIsTriedAgainOnRetry) {
  std::filesystem::create_directory(File("spool"));
  UsePrinter(File("spool/printer.out").string());
  std::filesystem::permissions(File("spool"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool writable = ::access(File("spool").c_str(), W_OK) == 0;  // root writes anyway
  OpenOutput();
  // Where the directory can be written in spite of its permissions, no window comes up. Nothing is
  // queued then, and the checks at the end hold in both cases.
  if (!writable) {
    ExpectFaultWindow("   Printer Storing.......    ", "geen toegang tot de printer");
    // Runs while the window is open, before Enter is read, so the retry finds the directory
    // writable.
    Check([this] { std::filesystem::permissions(File("spool"), std::filesystem::perms::owner_all); });
    Key(key::Enter);
  }
  PrintAt(1, 0, "x");
  std::filesystem::permissions(File("spool"), std::filesystem::perms::owner_all);
  EXPECT_EQ(FileText(File("spool/printer.out")), " x");
  EXPECT_TRUE(backend_.ScriptEmpty());
}

TEST_F(PrinterFault, ThePrinterFileIsEmptiedOncePerRun) {
  std::ofstream(PrinterFile()) << "old";
  OpenOutput();
  PrintAt(0, 0, "a");
  // Closing and opening again within one run must add to the file. Only the first opening removed
  // the text "old".
  CloseOutput();  // as the printer choice does
  OpenOutput();
  PrintAt(0, 0, "b");
  EXPECT_EQ(Printed(), "\ra\rb");
}

class EscDuringPrinting : public PrintTest {};

TEST_F(EscDuringPrinting, AnsweredWithNPrintingGoesOn) {
  OpenOutput();
  PrintAt(0, 0, "a");
  Key(key::Esc);
  Check([] { EXPECT_TRUE(ScreenContains("Wilt U het printen afbreken")) << ScreenDump(); });
  Type("N");
  PrintAt(0, 1, "b");
  PrintAt(0, 2, "c");
  EXPECT_FALSE(PrintAborted);
  // The question came up in the middle of the second call, after its line feed. With N as the
  // answer that call still prints its b, so no line is lost.
  EXPECT_EQ(Printed(), "\ra\r\n\rb\r\n\rc");
}

TEST_F(EscDuringPrinting, AnsweredWithJNothingMoreIsPrintedUntilTheNextJob) {
  OpenOutput();
  PrintAt(0, 0, "a");
  Key(key::Esc);
  Type("J");
  PrintAt(0, 1, "b");
  EjectPage();
  EXPECT_TRUE(PrintAborted);
  EXPECT_EQ(Printed(), "\ra\r\n") << "the line feed before the question went out";
  EndPrintJob();
  // Printing on the line where the stopped job left the paper needs neither a line feed nor an
  // eject, so only \r and the text are added.
  PrintAt(0, CurrentLine, "c");
  EXPECT_EQ(Printed(), "\ra\r\n\rc");
}

TEST_F(EscDuringPrinting, OtherKeysAreDropped) {
  OpenOutput();
  Type("xy");
  PrintAt(0, 0, "a");
  PrintAt(0, 0, "b");
  // An empty script shows that both letters were read and thrown away, not left for a later
  // prompt.
  EXPECT_TRUE(backend_.ScriptEmpty());
  EXPECT_EQ(Printed(), "\ra\rb");
}

class OutputFile : public PrintTest {};

TEST_F(OutputFile, LinesAreAssembledWithoutCodesOrFormFeeds) {
  PrinterNumber = -1;
  OpenOutput();
  PrintAt(2, 0, "[ ] Trappen     [ ] Deuren");
  // The box was printed from column 2, so column 3 is the space between its brackets. The second
  // box starts at 2 + 16 = 18, which puts its tick in column 19.
  PrintAt(3, 0, "*");                      // a tick over the box
  PrintAt(0, 0, "");
  PrintAt(19, 0, "*");
  // Four characters bring the column to 4, so the print at 72 adds 68 spaces. Only x and y reach
  // the file, and the page number ends up at place 70 of the line.
  PrintAt(0, 2, "x\x0Ey\x14");             // control bytes take no place, but count in the column
  PrintAt(72, 2, "Blz. 1");
  PrintAt(5, 3, "end of page");
  EjectPage();
  // The eject leaves no mark in the file; this text simply becomes the line after the last one of
  // the page before.
  PrintAt(0, 0, "next page");
  // An empty print on a new line finishes the line before it and adds no blank line at the end of
  // the file.
  PrintAt(0, 1, "");
  CloseOutput();
  EXPECT_EQ(FileText(File("Uitvoer.prn")),
            "  [*] Trappen     [*] Deuren\n"
            "\n"
            "xy" + std::string(68, ' ') + "Blz. 1\n"
            "     end of page\n"
            "next page\n");
}

TEST_F(OutputFile, TheFaultWindowNamesTheOutputFile) {
  std::filesystem::create_directory(File("Uitvoer.prn"));  // cannot be opened as a file
  PrinterNumber = -1;
  OpenOutput();
  // Lets the window come up before the check runs, which the key test at the start of PrintAt
  // would otherwise trigger too early.
  backend_.AddStep(HeadlessBackend::Step{HeadlessBackend::Step::Wait, {}, 0, 0, 0, 1});
  Check([] {
    EXPECT_EQ(TextAt(26, 11, 29), "   Uitvoer Storing.......    ");
    EXPECT_EQ(TextAt(26, 12, 29), "     printer is een map      ");
  });
  Key(key::Esc);
  PrintAt(0, 0, "x");
  EXPECT_TRUE(PrintAborted);
}

}  // namespace
