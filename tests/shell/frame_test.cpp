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

// Sixteen two-byte words, low byte first. The colour is in the low byte and the high byte is 0, so
// word n starts at index 2n.
const std::vector<uint8_t> BuiltinScheme = {15, 0, 0, 0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 0,
                                             0,  0, 7, 0, 15, 0, 0, 0, 8, 0, 15, 0, 0, 0, 0, 0};

// Row 3 is the top border of the main menu box, which carries its title.
bool main_menu_shown() { return Row(3).find("Hoofdmenu") != std::string::npos; }

void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the program starts. Binary mode keeps a byte of value 10 from being expanded on some
  // platforms.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> shipped(const std::string& name) {
  return FileBytes(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / name);
}

TEST(Frame, StartScreenTitleMenuAndStop) {
  Scenario s;
  // No key comes before this check, so it sees the title window. Screen positions are column
  // first, then row, both counted from 1.
  s.Check([] {
     EXPECT_EQ(TextAt(30, 8, 21), "TARVELOMINDAXDISKETTE");
     EXPECT_EQ(TextAt(2, 1, 78),
               "F1=HELP               T A R V E L O M I N D A X  versie 1.0          ESC=Terug");
     EXPECT_EQ(AttrAt(1, 1), 0x70);  // highlight colours: black on grey
     EXPECT_FALSE(Cursor_Visible());
   })
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(main_menu_shown()) << ScreenDump();
        EXPECT_EQ(CharAt(1, 2), 0xB0);
        EXPECT_EQ(AttrAt(80, 24), 0x07);
        // The scenario's clock stands at a fixed time, so date and time can be compared as literal
        // text.
        EXPECT_EQ(TextAt(28, 25, 25), "Dinsdag 22 December, 2026");
        EXPECT_EQ(TextAt(5, 25, 13), " 2:05:09 p.m.");
        // Character 0x10 is the mark before the highlighted item. The hex escape ends at K because
        // K is no hex digit; a text starting with A to F would be swallowed by the escape and
        // needs a split literal.
        EXPECT_EQ(TextAt(4, 7, 11), "\x10Kenmerken ");
        EXPECT_FALSE(ScreenContains("Bestand"));
      })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  // On the way out the screen is blanked and the cursor returned, and the colour scheme is saved
  // although no scheme file existed at the start.
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_TRUE(Cursor_Visible());
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), BuiltinScheme);
}

TEST(Frame, TitleOnlyOnceAndEscRebuildsTheMenu) {
  Scenario s;
  s.Key(key::Enter)
      .Key(key::Down)
      .Check([] { EXPECT_EQ(TextAt(4, 8, 7), "\x10Namen "); })
      .Key(key::Esc)
      .Check([] {
        // Esc in the main menu does not end the program. The menu is built anew, which puts the
        // mark back from Namen on row 8 to Kenmerken on row 7.
        EXPECT_TRUE(main_menu_shown());
        EXPECT_FALSE(ScreenContains("TARVELOMINDAXDISKETTE"));
        EXPECT_EQ(TextAt(4, 7, 11), "\x10Kenmerken ");
      })
      .Key(key::Esc)
      .Check([] { EXPECT_TRUE(main_menu_shown()); })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
}

struct ModeCase {
  std::vector<std::string> args;
  bool maintenance;
};

// GoogleTest finds this overload by the argument type and uses it in failure messages; without it
// the parameter would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << '"' << a << "\" ";
}

class FrameMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FrameMode, BestandBlockOnlyWithInvoerenFirst) {
  const ModeCase& c = GetParam();
  Scenario s;
  s.Key(key::Enter)
      .Check([&] {
        // Comparing with the expected flag tests absence as strictly as presence, for the block's
        // title and for one of its items.
        EXPECT_EQ(ScreenContains("Bestand"), c.maintenance);
        EXPECT_EQ(ScreenContains("Verwijderen"), c.maintenance);
      })
      .Type("S");
  EXPECT_EQ(s.Run(c.args), 0);
}

// Only the first argument counts and its case must match: "x" before INVOEREN leaves the block
// out, while "x" after it changes nothing.
INSTANTIATE_TEST_SUITE_P(Args, FrameMode,
                         ::testing::Values(ModeCase{{}, false}, ModeCase{{"INVOEREN"}, true},
                                           ModeCase{{"invoeren"}, false}, ModeCase{{"x", "INVOEREN"}, false},
                                           ModeCase{{"INVOEREN", "x"}, true}));

TEST(Frame, SavedSchemeIsReadByLowBytes) {
  Scenario s;
  std::vector<uint8_t> file = BuiltinScheme;
  // Index 2 is the low byte of word 1.
  file[2] = 4;  // prompt background red
  // Junk in the high byte of the same word. Read as a full word it would give 255 * 256 + 4 =
  // 65284, yet the program must see 4.
  file[3] = 0xFF;
  write_file(s.File("KLEUREN.DEF"), file);
  s.Key(key::Enter).Check([] { EXPECT_EQ(Colours.PromptBg, 4); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
  // Saving writes the high byte as 0 again, so the file that comes back differs from the one put
  // there in this byte alone.
  file[3] = 0;
  EXPECT_EQ(FileBytes(s.File("KLEUREN.DEF")), file);  // the old disk's spelling is kept
  EXPECT_FALSE(std::filesystem::exists(s.File("Kleuren.Def")));
}

TEST(Frame, ShortSchemeFileIsIgnored) {
  Scenario s;
  // Four bytes are two words out of sixteen. Nothing of such a file is taken over, not even the
  // words it does hold, and the save at the end replaces it with a full scheme.
  write_file(s.File("Kleuren.Def"), {1, 0, 2, 0});
  s.Key(key::Enter).Check([] { EXPECT_EQ(Colours.TextFg, 7); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), BuiltinScheme);
}

// Main menu -> Instellingen -> Kleuren instellen -> item, then the question on row 20.
Scenario& open_colour_item(Scenario& s, char item) {
  // The question is checked here, before the caller queues its J or N, so a menu path that has
  // changed shows up with a screen dump at the point where it went wrong. The same scenario is
  // returned so that the caller can go on chaining.
  return s.Key(key::Enter).Type("IK").Type(std::string(1, item)).Check([] {
    EXPECT_NE(Row(20).find("(J/N)"), std::string::npos) << ScreenDump();
  });
}

TEST(Frame, ColourSchemeAnsweredNoKeepsTheSubMenu) {
  Scenario s;
  // The file is present on purpose: the colours must stay because of the answer, not because there
  // was nothing to load.
  s.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF");
  open_colour_item(s, 'K').Type("N").Check([] {
    EXPECT_TRUE(ScreenContains("Kleuren instellen"));
    EXPECT_TRUE(ScreenContains("Monochroom-scherm"));
    EXPECT_EQ(Colours.TextBg, 0);
  });
  // The first Esc closes the colours menu and the second the settings menu; the third reaches the
  // main menu, which is only rebuilt.
  s.Keys({key::Esc, key::Esc, key::Esc}).Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), BuiltinScheme);
}

struct SchemeCase {
  char item;
  const char* file;
  bool present;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.file << (c.present ? " present" : " missing"); }

class FrameScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(FrameScheme, YesSwitchesWhenPresentAndClosesTheSubMenu) {
  const SchemeCase& c = GetParam();
  Scenario s;
  // When the file is absent the answer J has nothing to load. The sub-menu must close all the same
  // and the colours in force must stay.
  if (c.present) s.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / c.file);
  open_colour_item(s, c.item).Type("J").Check([] {
    EXPECT_FALSE(ScreenContains("Monochroom-scherm")) << ScreenDump();
    EXPECT_TRUE(ScreenContains("Printer selecteren"));
  });
  // One Esc fewer than after the answer N, since J has already closed the colours menu.
  s.Keys({key::Esc, key::Esc}).Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), c.present ? shipped(c.file) : BuiltinScheme);
}

INSTANTIATE_TEST_SUITE_P(Files, FrameScheme,
                         ::testing::Values(SchemeCase{'K', "KLEUR.DEF", true}, SchemeCase{'M', "MONO.DEF", true},
                                           SchemeCase{'K', "KLEUR.DEF", false},
                                           SchemeCase{'M', "MONO.DEF", false}));

TEST(Frame, NewSchemeInForceAtNextStart) {
  Scenario first;
  first.CopyIn(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF");
  // The two Escs leave the settings menu and send the main loop round once more, and only then is
  // the frame drawn in the new colours. The expected attributes come from Colours, so the check
  // holds for whatever values the file contains.
  open_colour_item(first, 'K').Type("J").Keys({key::Esc, key::Esc}).Check([] {
    // the main screen takes the new colours at the next pass of the loop
    EXPECT_EQ(AttrAt(1, 1), Text_Attr(Colours.HighFg, Colours.HighBg));
    EXPECT_EQ(AttrAt(1, 2), Text_Attr(Colours.TextFg, Colours.BackColour));
  });
  first.Type("S");
  EXPECT_EQ(first.Run(), 0);
  auto saved = FileBytes(first.File("Kleuren.Def"));
  EXPECT_EQ(saved, shipped("KLEUR.DEF"));
}

TEST(Frame, ShippedSchemesAreValidColourFiles) {
  for (const char* name : {"MONO.DEF", "KLEUR.DEF"}) {
    auto bytes = shipped(name);
    // This stops the test on a wrong size, because the loop below indexes all 32 bytes.
    ASSERT_EQ(bytes.size(), 32u) << name;
    for (size_t i = 0; i < 32; i += 2) {
      EXPECT_LT(bytes[i], 16) << name << " word " << i / 2;
      EXPECT_EQ(bytes[i + 1], 0) << name << " word " << i / 2;
    }
  }
  for (size_t i = 0; i < 32; i += 2) {
    uint8_t c = shipped("MONO.DEF")[i];
    // Black, grey, dark grey and bright white: the four of the sixteen text colours that have no
    // hue.
    EXPECT_TRUE(c == 0 || c == 7 || c == 8 || c == 15) << "MONO.DEF word " << i / 2 << " is colour " << int(c);
  }
}

TEST(Frame, ClockRunsWhileWaiting) {
  Scenario s;
  HeadlessBackend& be = s.Backend();
  Set_Clock_Source([&be] {
    SystemTime t = FixedTime();
    // Whole seconds of the backend's own clock are added to the fixed time: 3000 ms gives 3, and
    // 2:05:09 becomes 2:05:12. Nothing is carried into the minutes, so a wait in this test must
    // stay below 51 seconds.
    t.Second += static_cast<int>(be.NowMs() / 1000);
    return t;
  });
  s.Key(key::Enter).Wait(3000).Check([] { EXPECT_EQ(TextAt(5, 25, 13), " 2:05:12 p.m."); }).Type("S");
  EXPECT_EQ(s.Run(), 0);
}

TEST(Frame, StopSignalEndsLikeStoppen) {
  Scenario s;
  // The flag is set from within the run, and the wait that follows gives the program time to
  // notice it. No S is queued, so the flag alone has to bring about the normal shutdown, saved
  // scheme included.
  s.Key(key::Enter).Check([] { Stop_Requested = 1; }).Wait(100);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), BuiltinScheme);
}

}  // namespace
