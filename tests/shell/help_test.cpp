// F1 help and the Alt-F1 help editor, run in the whole program.
#include <gtest/gtest.h>

#include <map>

#include "exchange/help.h"
#include "engine/datafile.h"
#include "shell/commands.h"
#include "support/help_lines.h"
#include "support/scenario.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

using Texts = std::map<int, std::vector<std::string>>;

// Writes the help table into the scenario's directory before the program runs.
void store_help(const Texts& texts) {
  // The engine is set up here because the table is written before the program has started.
  InitEngine();
  std::vector<HelpLineRec> lines;
  for (const auto& [context, text] : texts) {
    for (size_t i = 0; i < text.size(); ++i) {
      HelpLineRec r{};
      r.Context = static_cast<int16_t>(context);
      // Lines are numbered from 1 within each context, while the vector counts from 0.
      r.Line = static_cast<int16_t>(i + 1);
      // Padded to the full 60 characters, the form in which the editor stores its lines too.
      r.Text.Set(PadRight(text[i], 60));
      lines.push_back(r);
    }
  }
  StoreHelpLines(lines);
}

// The help table after the program ended, trailing spaces removed.
Texts stored_help() {
  InitEngine();
  Texts texts;
  for (const HelpLineRec& r : LoadHelpLines()) {
    // Packed members are read by value: the check macros bind references.
    const int context = r.Context, line = r.Line, length = r.Text.Length;
    // The entry appears with the first line read, so a context without lines is missing from the
    // map and not present as an empty list. The Ctrl-Y cases depend on that difference.
    std::vector<std::string>& text = texts[context];
    // Holds only if the lines of a screen come back in order and without gaps: with two lines
    // collected, the next must be number 3.
    EXPECT_EQ(static_cast<int>(text.size()) + 1, line) << "screen " << context;
    EXPECT_EQ(length, 60) << "stored padded to 60";
    text.push_back(TrimRight(r.Text.Str()));
  }
  return texts;
}

// Looks for two opposite corners of the double frame. The text starts on row 6, so one line puts
// the bottom border on row 7 and three lines put it on row 9. A window of another height fails the
// test.
bool help_window_open(int lines) {
  return CharAt(10, 5) == 0xC9 && CharAt(71, lines + 6) == 0xBC;
}

const char* const NoText = "   Geen helptekst hier beschikbaar. Druk op een toets...  ";

// The key that closes the help window stays there: neither a hot letter of
// the menu below nor a second F1 does anything.
class HelpWindowClosingKey : public ::testing::TestWithParam<uint8_t> {};

TEST_P(HelpWindowClosingKey, IsNotPassedOn) {
  Scenario s;
  // If the closing key S reached the menu, the program would stop with code 0 and the later check
  // would not run at all. Only this flag tells that case from success.
  bool back = false;
  s.Key(key::Enter)
      .Key(key::F1)
      .Check([] {
        EXPECT_TRUE(help_window_open(1)) << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 58), NoText);
        // The frame takes rows 5 to 7, so row 8 must show the background pattern again.
        EXPECT_EQ(CharAt(40, 8), 0xB0) << "three rows";
        EXPECT_EQ(Window_Count(), 1);
      })
      .Key(GetParam())
      .Check([&back] {
        back = true;
        EXPECT_EQ(Window_Count(), 0) << ScreenDump();
        EXPECT_FALSE(ScreenContains("Geen helptekst"));
        EXPECT_TRUE(ScreenContains("Hoofdmenu"));
      })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(back) << "the closing key ended the program";
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpWindowClosingKey, ::testing::Values(uint8_t('S'), key::F1),
                         [](const auto& info) { return info.param == 'S' ? std::string("HotLetter") : "F1"; });

TEST(HelpWindow, ShowsTheTextOfTheMenuInUse) {
  Scenario s;
  // Three contexts are stored so that a wrong choice would show: 1 belongs to the main menu and 17
  // to the settings menu, while the text of 18 must not appear.
  store_help({{1, {"Hoofdmenu regel 1", "Hoofdmenu regel 2"}},
              {17, {"Instellingen 1", "", "Instellingen 3"}},
              {18, {"Kleuren"}}});
  s.Key(key::Enter)
      .Type("I")
      .Key(key::F1)
      .Check([] {
        EXPECT_TRUE(help_window_open(3)) << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 60), PadRight("Instellingen 1", 60));
        // An empty line in the middle keeps its row and is not skipped.
        EXPECT_EQ(TextAt(11, 7, 60), std::string(60, ' '));
        EXPECT_EQ(TextAt(11, 8, 60), PadRight("Instellingen 3", 60));
        EXPECT_EQ(AttrAt(11, 6), Text_Attr(Colours.MessageFg, Colours.MessageBg));
      })
      .Keys({key::Esc, key::Esc, key::F1})
      .Check([] {
        EXPECT_TRUE(help_window_open(2)) << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 17), "Hoofdmenu regel 1");
        EXPECT_EQ(TextAt(11, 7, 17), "Hoofdmenu regel 2");
      })
      .Key(key::Esc)
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
}

// Alt-F1 opens the editor only in maintenance mode; otherwise the screen gets the key.
struct AltF1Case {
  const char* name;
  std::vector<std::string> args;
  // What Read_Key must return after Alt-F1: the key itself when consulting, or 0 when the editor
  // has used it up.
  uint8_t screen_gets;
};

void PrintTo(const AltF1Case& c, std::ostream* os) { *os << c.name; }

class AltF1 : public ::testing::TestWithParam<AltF1Case> {};

TEST_P(AltF1, ReachesTheScreenOnlyInConsultingMode) {
  const AltF1Case& c = GetParam();
  Scenario s;
  // No key has this value, so it shows when the command never ran.
  int got = -1;
  bool editor = false;
  s.Key(key::Enter)
      .Check([&got] { SetCommand(cmd::Characteristics, [&got] { got = Read_Key(); }); })
      .Type("K")
      .Key(key::AltF1);
  // The extra Esc is queued only where the editor is expected. Its frame runs from row 5 to row
  // 21, leaving rows 6 to 20 for fifteen lines, and starts one column further left than the help
  // window to make room for the mark.
  if (c.screen_gets == 0) s.Check([&editor] { editor = CharAt(9, 5) == 0xC9 && CharAt(71, 21) == 0xBC; }).Key(key::Esc);
  s.Type("S");
  EXPECT_EQ(s.Run(c.args), 0);
  EXPECT_EQ(got, c.screen_gets);
  EXPECT_EQ(editor, c.screen_gets == 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, AltF1,
                         ::testing::Values(AltF1Case{"Consulting", {}, key::AltF1},
                                           AltF1Case{"LowerCaseArgument", {"invoeren"}, key::AltF1},
                                           AltF1Case{"Maintenance", {"INVOEREN"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor runs on context 1 from the main menu of maintenance mode.
const std::vector<std::string> Invoeren = {"INVOEREN"};

bool editing(int line) {
  // The mark, not the text: the cursor cell after the text is in the text colours.
  return CharAt(10, line + 5) == 0x10 && AttrAt(10, line + 5) == Text_Attr(Colours.HighFg, Colours.HighBg);
}

TEST(HelpEditor, TypingAndLeavingLinesStoresEachOnePadded) {
  Scenario s;
  s.Key(key::Enter)
      .Key(key::AltF1)
      .Check([] { EXPECT_TRUE(editing(1)) << ScreenDump(); })
      .Type("Hallox")
      .Key(key::Backspace)
      .Key(key::Enter)
      .Check([] {
        EXPECT_TRUE(editing(2));
        EXPECT_EQ(TextAt(10, 6, 6), "\x10Hallo");
        EXPECT_EQ(AttrAt(11, 6), Text_Attr(Colours.TextFg, Colours.TextBg));
      })
      .Key(key::Esc)
      .Check([] { EXPECT_EQ(Window_Count(), 0) << "screen restored"; })
      .Key(key::F1)
      .Check([] {
        EXPECT_TRUE(help_window_open(2)) << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 60), PadRight("Hallo", 60));
        EXPECT_EQ(TextAt(11, 7, 60), std::string(60, ' ')) << "the new line left is stored as spaces";
      })
      .Key(key::Esc)
      .Type("S");
  ASSERT_EQ(s.Run(Invoeren), 0);
  EXPECT_EQ(stored_help(), (Texts{{1, {"Hallo", ""}}}));
}

TEST(HelpEditor, UpOnTheFirstAndDownOnTheFifteenthLineStay) {
  Scenario s;
  std::vector<std::string> fifteen;
  for (int i = 1; i <= 15; ++i) fifteen.push_back("regel " + std::to_string(i));
  store_help({{1, fifteen}});
  s.Key(key::Enter).Key(key::AltF1).Key(key::Up).Check([] {
    EXPECT_TRUE(editing(1)) << ScreenDump();
    EXPECT_EQ(TextAt(10, 20, 9), "\x10regel 15");
  });
  for (int i = 0; i < 15; ++i) s.Key(key::Down);
  s.Check([] {
     EXPECT_TRUE(editing(15)) << ScreenDump();
     EXPECT_FALSE(editing(14));
   })
      .Key(key::Esc)
      .Type("S");
  ASSERT_EQ(s.Run(Invoeren), 0);
  // Moving over the lines without typing must leave every one of them as it was.
  EXPECT_EQ(stored_help(), (Texts{{1, fifteen}}));
}

TEST(HelpEditor, TheSixtiethCharacterIsDroppedAndMovesToTheNextLine) {
  Scenario s;
  s.Key(key::Enter)
      .Key(key::AltF1)
      .Type(std::string(59, 'a'))
      .Check([] { EXPECT_TRUE(editing(1)); })
      .Type("b")
      .Check([] {
        EXPECT_TRUE(editing(2)) << ScreenDump();
        EXPECT_EQ(TextAt(11, 6, 60), std::string(59, 'a') + " ");
      })
      .Type("c")
      .Key(key::F10)
      .Type("S");
  ASSERT_EQ(s.Run(Invoeren), 0);
  EXPECT_EQ(stored_help(), (Texts{{1, {std::string(59, 'a'), "c"}}}));
}

// Ctrl-Y deletes the last line of the text, wherever the cursor is.
struct CtrlYCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> after;
  // True when no line is left after the deletion, in which case the editor closes by itself.
  bool ends;
};

void PrintTo(const CtrlYCase& c, std::ostream* os) { *os << c.name; }

class HelpEditorCtrlY : public ::testing::TestWithParam<CtrlYCase> {};

TEST_P(HelpEditorCtrlY, DeletesTheLastLine) {
  const CtrlYCase& c = GetParam();
  Scenario s;
  if (!c.before.empty()) store_help({{1, c.before}});
  s.Key(key::Enter).Key(key::AltF1).Key(25).Check([&c] {
    EXPECT_EQ(Window_Count(), c.ends ? 0 : 1) << ScreenDump();
    if (c.ends) return;
    EXPECT_TRUE(editing(static_cast<int>(c.after.size()))) << "on the new last line";
    // The row of the deleted line must be empty over 61 columns: one for the mark and 60 for the
    // text. With three lines before, that is row 8.
    EXPECT_EQ(TextAt(10, static_cast<int>(c.before.size()) + 5, 61), std::string(61, ' '));
  });
  if (!c.ends) s.Key(key::Esc);
  s.Type("S");
  ASSERT_EQ(s.Run(Invoeren), 0);
  Texts expected;
  // When no line is left the context is left out altogether, since an entry with an empty list
  // would not equal what stored_help returns.
  if (!c.after.empty()) expected[1] = c.after;
  EXPECT_EQ(stored_help(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpEditorCtrlY,
                         ::testing::Values(CtrlYCase{"OneLineText", {"enige regel"}, {}, true},
                                           CtrlYCase{"NoTextYet", {}, {}, true},
                                           CtrlYCase{"ThreeLinesOnTheFirst", {"een", "twee", "drie"}, {"een", "twee"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
