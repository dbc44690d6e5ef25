// The program frame run whole: start-up screen, title window, main menu,
// the colour-scheme commands and every way the program ends.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/halt.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Sixteen words of two bytes, low byte first. The program writes these 32 bytes on leaving when no
// usable scheme file was found.
const std::vector<uint8_t> Builtin_Scheme = {15, 0, 0, 0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 0,
                                             0,  0, 7, 0, 15, 0, 0, 0, 8, 0, 15, 0, 0, 0, 0, 0};

bool Main_Menu_Shown() { return Row(3).find("Hoofdmenu") != std::string::npos; }

// Binary mode keeps a byte of value 10 from being translated. The temporary stream closes at the
// end of the statement, so the file is complete before the scenario runs.
void Write_File(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Shipped(const std::string& name) {
  return File_Bytes(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / name);
}

TEST(Frame, StartScreenTitleMenuAndStop) {
  Scenario s;
  s.Check([] {
     // Checked before any key: the title window waits for Enter.
     EXPECT_EQ(Text_At(30, 8, 21), "TARVELOMINDAXDISKETTE");
     EXPECT_EQ(Text_At(2, 1, 78),
               "F1=HELP               T A R V E L O M I N D A X  versie 1.0          ESC=Terug");
     EXPECT_EQ(Attr_At(1, 1), 0x70);  // highlight colours: black on grey
     EXPECT_FALSE(Cursor_Visible());
   })
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(Main_Menu_Shown()) << Screen_Dump();
        EXPECT_EQ(Char_At(1, 2), 0xB0);
        EXPECT_EQ(Attr_At(80, 24), 0x07);
        // Date and time can be compared literally because scenarios run on a fixed clock. The hour
        // is on the twelve-hour scale, padded with a blank to two places.
        EXPECT_EQ(Text_At(28, 25, 25), "Dinsdag 22 December, 2026");
        EXPECT_EQ(Text_At(5, 25, 13), " 2:05:09 p.m.");
        // Character 0x10 is the pointer in front of the current item, so this also proves that the
        // menu opens on its first line.
        EXPECT_EQ(Text_At(4, 7, 11), "\x10Kenmerken ");
        EXPECT_FALSE(Screen_Contains("Bestand"));
      })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_TRUE(Cursor_Visible());
  // No scheme file existed at the start; leaving the program creates it from the built-in colours.
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), Builtin_Scheme);
}

// Esc in the main menu does not end the program. It builds the menu anew with the pointer on the
// first item, even after Down had moved it, and the title window stays away.
TEST(Frame, TitleOnlyOnceAndEscRebuildsTheMenu) {
  Scenario s;
  s.Key(key::Enter)
      .Key(key::Down)
      .Check([] { EXPECT_EQ(Text_At(4, 8, 7), "\x10Namen "); })
      .Key(key::Esc)
      .Check([] {
        EXPECT_TRUE(Main_Menu_Shown());
        EXPECT_FALSE(Screen_Contains("TARVELOMINDAXDISKETTE"));
        EXPECT_EQ(Text_At(4, 7, 11), "\x10Kenmerken ");
      })
      .Key(key::Esc)
      .Check([] { EXPECT_TRUE(Main_Menu_Shown()); })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
}

struct ModeCase {
  std::vector<std::string> args;
  bool maintenance;
};

// GoogleTest finds this function through the namespace of the type and uses it to show the
// arguments of a failing case in readable form.
void PrintTo(const ModeCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << '"' << a << "\" ";
}

class FrameMode : public ::testing::TestWithParam<ModeCase> {};

// The maintenance block appears only when the first argument is INVOEREN in capitals: lower case
// or second place does not count, and further arguments do no harm.
TEST_P(FrameMode, BestandBlockOnlyWithInvoerenFirst) {
  const ModeCase& c = GetParam();
  Scenario s;
  s.Key(key::Enter)
      .Check([&] {
        // Equality with the flag tests both directions: the block must be there in maintenance and
        // absent otherwise.
        EXPECT_EQ(Screen_Contains("Bestand"), c.maintenance);
        EXPECT_EQ(Screen_Contains("Verwijderen"), c.maintenance);
      })
      .Type("S");
  EXPECT_EQ(s.Run(c.args), 0);
}

INSTANTIATE_TEST_SUITE_P(Args, FrameMode,
                         ::testing::Values(ModeCase{{}, false}, ModeCase{{"INVOEREN"}, true},
                                           ModeCase{{"invoeren"}, false}, ModeCase{{"x", "INVOEREN"}, false},
                                           ModeCase{{"INVOEREN", "x"}, true}));

TEST(Frame, SavedSchemeIsReadByLowBytes) {
  Scenario s;
  std::vector<uint8_t> file = Builtin_Scheme;
  file[2] = 4;  // prompt background red
  // The high byte is filled on purpose: read as a whole word this would be 0xFF04, or 65284, while
  // the program must take 4.
  file[3] = 0xFF;
  Write_File(s.File("KLEUREN.DEF"), file);
  s.Key(key::Enter).Check([] { EXPECT_EQ(Colours.PromptBg, 4); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
  // On leaving, the program writes the colours it holds, so the high byte comes back as 0 and the
  // rest unchanged.
  file[3] = 0;
  EXPECT_EQ(File_Bytes(s.File("KLEUREN.DEF")), file);  // the old disk's spelling is kept
  EXPECT_FALSE(std::filesystem::exists(s.File("Kleuren.Def")));
}

TEST(Frame, ShortSchemeFileIsIgnored) {
  Scenario s;
  // Four bytes are two words of the sixteen. None of them may be taken over, and the file is
  // replaced by a complete one on leaving.
  Write_File(s.File("Kleuren.Def"), {1, 0, 2, 0});
  s.Key(key::Enter).Check([] { EXPECT_EQ(Colours.TextFg, 7); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), Builtin_Scheme);
}

// Main menu -> Instellingen -> Kleuren instellen -> item, then the question on row 20.
Scenario& Open_Colour_Item(Scenario& s, char item) {
  // Type takes a string, so the item letter is wrapped in one. The caller gets the script back
  // with the question open and must answer it with J or N.
  return s.Key(key::Enter).Type("IK").Type(std::string(1, item)).Check([] {
    EXPECT_NE(Row(20).find("(J/N)"), std::string::npos) << Screen_Dump();
  });
}

TEST(Frame, ColourSchemeAnsweredNoKeepsTheSubMenu) {
  Scenario s;
  // The scheme file is put in place so that only the answer N can be the reason that the colours
  // stay as they were.
  s.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF");
  Open_Colour_Item(s, 'K').Type("N").Check([] {
    EXPECT_TRUE(Screen_Contains("Kleuren instellen"));
    EXPECT_TRUE(Screen_Contains("Monochroom-scherm"));
    EXPECT_EQ(Colours.TextBg, 0);
  });
  // N leaves the colour menu open, so one Esc more is needed here than after J, which closes it.
  s.Keys({key::Esc, key::Esc, key::Esc}).Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), Builtin_Scheme);
}

struct SchemeCase {
  char item;
  const char* file;
  bool present;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.file << (c.present ? " present" : " missing"); }

class FrameScheme : public ::testing::TestWithParam<SchemeCase> {};

// J closes the colour menu whether or not the scheme file is there; a missing file only means that
// the colours in force stay and are saved.
TEST_P(FrameScheme, YesSwitchesWhenPresentAndClosesTheSubMenu) {
  const SchemeCase& c = GetParam();
  Scenario s;
  if (c.present) s.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / c.file);
  Open_Colour_Item(s, c.item).Type("J").Check([] {
    EXPECT_FALSE(Screen_Contains("Monochroom-scherm")) << Screen_Dump();
    EXPECT_TRUE(Screen_Contains("Printer selecteren"));
  });
  s.Keys({key::Esc, key::Esc}).Type("S");
  EXPECT_EQ(s.Run(), 0);
  // With the file present, the saved scheme must equal it byte for byte.
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), c.present ? Shipped(c.file) : Builtin_Scheme);
}

INSTANTIATE_TEST_SUITE_P(Files, FrameScheme,
                         ::testing::Values(SchemeCase{'K', "KLEUR.DEF", true}, SchemeCase{'M', "MONO.DEF", true},
                                           SchemeCase{'K', "KLEUR.DEF", false},
                                           SchemeCase{'M', "MONO.DEF", false}));

TEST(Frame, NewSchemeInForceAtNextStart) {
  Scenario first;
  first.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF");
  // The expected attributes come from Colours at the moment of the check, so this tests that the
  // screen was redrawn with the scheme in force; which scheme that is follows from the saved file
  // below.
  Open_Colour_Item(first, 'K').Type("J").Keys({key::Esc, key::Esc}).Check([] {
    // the main screen takes the new colours at the next pass of the loop
    EXPECT_EQ(Attr_At(1, 1), Text_Attr(Colours.HighFg, Colours.HighBg));
    EXPECT_EQ(Attr_At(1, 2), Text_Attr(Colours.TextFg, Colours.BackColour));
  });
  first.Type("S");
  EXPECT_EQ(first.Run(), 0);
  auto saved = File_Bytes(first.File("Kleuren.Def"));
  // The next start reads this file, so equality with the shipped scheme is what carries the choice
  // over.
  EXPECT_EQ(saved, Shipped("KLEUR.DEF"));
}

TEST(Frame, ShippedSchemesAreValidColourFiles) {
  for (const char* name : {"MONO.DEF", "KLEUR.DEF"}) {
    auto bytes = Shipped(name);
    // The loop below reads up to byte 31, so a wrong size has to stop the test here.
    ASSERT_EQ(bytes.size(), 32u) << name;
    // Each step takes one word: the low byte must be one of the 16 text colours and the high byte
    // 0, the form in which the program itself saves.
    for (size_t i = 0; i < 32; i += 2) {
      EXPECT_LT(bytes[i], 16) << name << " word " << i / 2;
      EXPECT_EQ(bytes[i + 1], 0) << name << " word " << i / 2;
    }
  }
  // The monochrome scheme may use only black, grey, dark grey and white.
  for (size_t i = 0; i < 32; i += 2) {
    uint8_t c = Shipped("MONO.DEF")[i];
    EXPECT_TRUE(c == 0 || c == 7 || c == 8 || c == 15) << "MONO.DEF word " << i / 2 << " is colour " << int(c);
  }
}

TEST(Frame, ClockRunsWhileWaiting) {
  Scenario s;
  HeadlessBackend& be = s.Backend();
  // The clock follows the backend's own time instead of real time, so three seconds of waiting are
  // exact and repeatable.
  Set_Clock_Source([&be] {
    SystemTime t = Fixed_Time();
    // Whole seconds are added without a carry into the minutes, so the wait must keep the sum
    // below 60: 9 + 3 = 12.
    t.second += static_cast<int>(be.NowMs() / 1000);
    return t;
  });
  s.Key(key::Enter).Wait(3000).Check([] { EXPECT_EQ(Text_At(5, 25, 13), " 2:05:12 p.m."); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
}

TEST(Frame, StopSignalEndsLikeStoppen) {
  Scenario s;
  // The flag is set from within the script in place of a real signal. The wait lets the program's
  // loop come round and notice it, as no further key follows.
  s.Key(key::Enter).Check([] { Stop_Requested = 1; }).Wait(100);
  EXPECT_EQ(s.Run(), 0);
  // A blank screen and a saved scheme show that the ordinary shutdown ran, just as after S.
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), Builtin_Scheme);
}

}  // namespace
