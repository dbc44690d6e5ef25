/*
 * Feeds raw terminal bytes with made-up times to a KeyDecoder and checks the key and mouse events
 * that come out. A table of byte sequences runs twice, once fed whole and once byte by byte, and
 * both runs must give the same keys. The later tests turn to time: Feed and Expire are told what
 * time it is, so the limits of 50 and 500 ms are tried to the millisecond without sleeping. Each
 * case starts with a fresh decoder, because unfinished bytes stay in it between calls.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A short form for the keys expected. As on the PC, a character key has its code in ch and 0 in
// scan, while a special key has 0 in ch and its scan code in scan: {'a', 0} against {0, 59} for
// F1.
struct K {
  uint8_t ch, scan;
};
bool operator==(const ConsoleKey& a, const K& b) { return a.Ch == b.ch && a.Scan == b.scan; }

// Empties the decoder, so a second call gives only what was fed or expired in between. A mouse
// event among the keys fails the test.
std::vector<ConsoleKey> keys_of(KeyDecoder& d) {
  std::vector<ConsoleKey> out;
  while (d.HasEvent()) {
    InputEvent e = d.Pop();
    EXPECT_EQ(e.Kind, InputEvent::KeyEvent);
    out.push_back(e.Key);
  }
  return out;
}

std::string show(const std::vector<ConsoleKey>& keys) {
  std::string s;
  // The codes are printed as numbers because many of them, such as 27 or 0, would not show as
  // characters.
  for (auto k : keys) s += "{" + std::to_string(k.Ch) + "," + std::to_string(k.Scan) + "} ";
  return s;
}

void expect_keys(const std::vector<ConsoleKey>& got, std::initializer_list<K> want, const std::string& what) {
  // A different count must stop here, or got[i] below could run past the end. It leaves only this
  // helper; the loop over the cases in the caller goes on.
  ASSERT_EQ(got.size(), want.size()) << what << ": got " << show(got);
  size_t i = 0;
  for (const K& w : want) {
    EXPECT_TRUE(got[i] == w) << what << ": key " << i << " is " << show({got[i]});
    ++i;
  }
}

struct Case {
  const char* what;
  // A hex escape swallows every hex digit that follows it, so Esc before a letter a or a digit has
  // to be written as two literals, as in "\x1b" "a".
  std::string bytes;
  // The list does not own its keys, and copying a Case does not copy them. They live as long as
  // the table itself because the cases are initialised in place with braces.
  std::initializer_list<K> keys;
};

// Sequences of xterm, tmux/screen and the Linux console, and the keys the PC gives for them.
const Case kCases[] = {
    {"xterm F1", "\x1bOP", {{0, 59}}},
    {"F2..F4 (SS3)", "\x1bOQ\x1bOR\x1bOS", {{0, 60}, {0, 61}, {0, 62}}},
    {"F5..F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {{0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67}, {0, 68}}},
    {"F11 F12", "\x1b[23~\x1b[24~", {{0, 133}, {0, 134}}},
    {"Shift-F1 Shift-F10", "\x1b[1;2P\x1b[21;2~", {{0, 84}, {0, 93}}},
    {"Ctrl-F1 Ctrl-F10", "\x1b[1;5P\x1b[21;5~", {{0, 94}, {0, 103}}},
    {"Alt-F1 Alt-F10", "\x1b[1;3P\x1b[21;3~", {{0, 104}, {0, 113}}},
    {"old xterm Shift-F1", "\x1bO2P", {{0, 84}}},
    {"Shift/Ctrl/Alt-F11", "\x1b[23;2~\x1b[23;5~\x1b[23;3~", {{0, 135}, {0, 137}, {0, 139}}},
    {"Shift/Ctrl/Alt-F12", "\x1b[24;2~\x1b[24;5~\x1b[24;3~", {{0, 136}, {0, 138}, {0, 140}}},
    {"arrows normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {{0, 72}, {0, 80}, {0, 77}, {0, 75}}},
    {"arrows application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", {{0, 72}, {0, 80}, {0, 77}, {0, 75}}},
    {"xterm Home End", "\x1b[H\x1b[F\x1bOH\x1bOF", {{0, 71}, {0, 79}, {0, 71}, {0, 79}}},
    {"tmux/console Home End", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {{0, 71}, {0, 79}, {0, 71}, {0, 79}}},
    {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{0, 82}, {0, 83}, {0, 73}, {0, 81}}},
    {"Shift-Tab", "\x1b[Z", {{0, 15}}},
    {"Ctrl-Left Ctrl-Right", "\x1b[1;5D\x1b[1;5C", {{0, 115}, {0, 116}}},
    {"Ctrl-Home Ctrl-End", "\x1b[1;5H\x1b[1;5F", {{0, 119}, {0, 117}}},
    {"Ctrl-PgUp Ctrl-PgDn", "\x1b[5;5~\x1b[6;5~", {{0, 132}, {0, 118}}},
    {"Shift-arrows are arrows", "\x1b[1;2A\x1b[1;2D", {{0, 72}, {0, 75}}},
    {"Ctrl-Up keeps the PC's ignored scan code", "\x1b[1;5A", {{0, 141}}},
    {"Linux console F1..F5", "\x1b[[A\x1b[[E", {{0, 59}, {0, 63}}},
    {"Linux console Shift-F3, Shift-F10", "\x1b[25~\x1b[34~", {{0, 86}, {0, 93}}},
    {"rxvt Ctrl marks", "\x1b[5^\x1bOd", {{0, 132}, {0, 115}}},
    {"Alt-letters along the keyboard rows", "\x1bq\x1bp\x1b" "a\x1bl\x1bz\x1bm", {{0, 16}, {0, 25}, {0, 30}, {0, 38}, {0, 44}, {0, 50}}},
    {"Alt with Shift is the same Alt-letter", "\x1b" "A", {{0, 30}}},
    {"Alt-digits", "\x1b" "1\x1b" "8\x1b" "9\x1b" "0", {{0, 120}, {0, 127}, {0, 128}, {0, 129}}},
    {"Alt-minus Alt-equals", "\x1b-\x1b=", {{0, 130}, {0, 131}}},
    {"Alt with other keys is nothing", "\x1b;\x1b\r", {}},
    {"printable, Enter, Tab", "a Z~\r\t", {{'a', 0}, {' ', 0}, {'Z', 0}, {'~', 0}, {13, 0}, {9, 0}}},
    {"both Backspace codes", "\x7f\x08", {{8, 0}, {8, 0}}},
    {"Ctrl-letters", "\x01\x1a", {{1, 0}, {26, 0}}},
    {"accented letters as cp437", "\xc3\xa9\xc3\xab\xc3\x89", {{0x82, 0}, {0x89, 0}, {0x90, 0}}},
    {"characters outside cp437 are dropped", "\xe2\x82\xac" "x", {{'x', 0}}},
    {"invalid UTF-8 is dropped", "\xff\xc3x", {{'x', 0}}},
    {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {{13, 0}, {'0', 0}, {'9', 0}, {'+', 0}}},
    {"unknown sequences vanish whole", "\x1b[?1;2c\x1b[200~\x1b[I\x1b[99~x", {{'x', 0}}},
    {"a sequence broken off by Esc", "\x1b[1;\x1b[A", {{0, 72}}},
    {"keys right after a sequence", "\x1b[Ax\x1bOPy", {{0, 72}, {'x', 0}, {0, 59}, {'y', 0}}},
};

TEST(KeyDecoder, TerminalSequencesGiveTheKeysOfThePc) {
  for (const Case& c : kCases) {
    KeyDecoder d;
    // Expire is not called, so a case for this table must be complete in itself: one that ended in
    // a lone Esc would still be waiting when the keys are compared.
    d.Feed(c.bytes, 0);
    expect_keys(keys_of(d), c.keys, c.what);
  }
}

TEST(KeyDecoder, SequencesSplitIntoSingleBytesDecodeTheSame) {
  for (const Case& c : kCases) {
    KeyDecoder d;
    uint64_t t = 0;
    // The bytes come one millisecond apart, well within the wait after Esc. The decoder must
    // therefore hold its state between calls, for UTF-8 characters as well as for escape
    // sequences.
    for (char b : c.bytes) d.Feed(std::string(1, b), t++);
    expect_keys(keys_of(d), c.keys, c.what);
  }
}

TEST(KeyDecoder, LoneEscArrivesAfterItsWait) {
  KeyDecoder d;
  d.Feed("\x1b", 1000);
  EXPECT_FALSE(d.HasEvent());
  // The deadline is 1000 + 50 = 1050, and that millisecond itself already counts as over. Once
  // nothing is pending the answer is -1, which means no deadline, not one that has passed.
  EXPECT_EQ(d.MsUntilDeadline(1000), 50);
  d.Expire(1049);
  EXPECT_FALSE(d.HasEvent());
  d.Expire(1050);
  expect_keys(keys_of(d), {{27, 0}}, "Esc");
  EXPECT_EQ(d.MsUntilDeadline(1050), -1);
}

// Feed checks the time itself: at 49 ms the x still makes Alt-X, scan code 45, but at 50 the old
// Esc comes out first and x is a key of its own, though nobody called Expire.
TEST(KeyDecoder, EscThenLetterIsAltOnlyWithinTheWait) {
  struct {
    uint64_t letter_at;
    std::initializer_list<K> keys;
  } cases[] = {{30, {{0, 45}}}, {49, {{0, 45}}}, {50, {{27, 0}, {'x', 0}}}, {200, {{27, 0}, {'x', 0}}}};
  for (const auto& c : cases) {
    KeyDecoder d;
    d.Feed("\x1b", 0);
    d.Feed("x", c.letter_at);
    expect_keys(keys_of(d), c.keys, "letter after " + std::to_string(c.letter_at) + " ms");
  }
}

TEST(KeyDecoder, TwoEscapesAreTwoKeys) {
  KeyDecoder d;
  d.Feed("\x1b\x1b", 0);
  d.Expire(50);
  expect_keys(keys_of(d), {{27, 0}, {27, 0}}, "Esc Esc");
}

// Esc O is Alt-O as well as the start of sequences such as the one for F1. It gets the 50 ms of a
// lone Esc and not the 500 of an unfinished Esc [ sequence, and then counts as Alt-O, scan code
// 24.
TEST(KeyDecoder, EscODecidesOnTheShortWait) {
  KeyDecoder d;
  d.Feed("\x1bO", 0);
  EXPECT_EQ(d.MsUntilDeadline(0), 50);
  d.Expire(50);
  expect_keys(keys_of(d), {{0, 24}}, "Alt-O");
}

TEST(KeyDecoder, UnfinishedSequenceIsDroppedAfterItsWait) {
  KeyDecoder d;
  d.Feed("\x1b[1;5", 0);
  EXPECT_EQ(d.MsUntilDeadline(0), 500);
  d.Expire(499);
  EXPECT_FALSE(d.HasEvent());
  // At 499 ms the final D still completes Ctrl-Left, scan code 115.
  d.Feed("D", 499);
  expect_keys(keys_of(d), {{0, 115}}, "late but in time");

  d.Feed("\x1b[1;5", 1000);
  // At 1000 + 500 the fragment goes without giving any key, not even Esc, so the b that follows
  // stands alone.
  d.Expire(1500);
  EXPECT_FALSE(d.HasEvent());
  d.Feed("b", 1600);
  expect_keys(keys_of(d), {{'b', 0}}, "after the dropped fragment");
}

// In this mode Esc and a digit give F1 to F10: 1 is scan code 59, 9 is 67, and 0 counts as ten and
// gives 68. Digits have until 500 ms, but other keys keep the Alt limit of 50, so x makes Alt-X at
// 20 ms and comes as Esc and x at 100.
TEST(KeyDecoder, EscDigitsGiveFunctionKeysWithinHalfASecond) {
  DecoderSettings s;
  s.EscDigits = true;
  struct {
    std::string next;
    uint64_t at;
    std::initializer_list<K> keys;
  } cases[] = {
      {"1", 10, {{0, 59}}},     // before the Alt wait ended: still F1, not Alt-1
      {"3", 300, {{0, 61}}},    {"9", 499, {{0, 67}}},
      {"0", 100, {{0, 68}}},    {"x", 20, {{0, 45}}},  // Alt-X as before
      {"x", 100, {{27, 0}, {'x', 0}}},
      {"5", 500, {{27, 0}, {'5', 0}}},
  };
  for (const auto& c : cases) {
    KeyDecoder d(s);
    d.Feed("\x1b", 0);
    d.Feed(c.next, c.at);
    expect_keys(keys_of(d), c.keys, "Esc then " + c.next + " after " + std::to_string(c.at) + " ms");
  }
}

TEST(KeyDecoder, EscDigitsModeDelaysPlainEsc) {
  DecoderSettings s;
  s.EscDigits = true;
  KeyDecoder d(s);
  d.Feed("\x1b", 0);
  EXPECT_EQ(d.MsUntilDeadline(0), 50);
  d.Expire(50);
  EXPECT_FALSE(d.HasEvent());
  // When the Alt wait ends at 50 ms the Esc is held back, since a digit may still follow. The
  // deadline moves on to 500 ms after the Esc, which leaves 450.
  EXPECT_EQ(d.MsUntilDeadline(50), 450);
  d.Expire(499);
  EXPECT_FALSE(d.HasEvent());
  d.Expire(500);
  expect_keys(keys_of(d), {{27, 0}}, "plain Esc");
}

TEST(KeyDecoder, ClearDropsPendingBytesAndKeys) {
  KeyDecoder d;
  d.Feed("ab\x1b[1;", 0);
  d.Clear();
  EXPECT_FALSE(d.HasEvent());
  EXPECT_EQ(d.MsUntilDeadline(0), -1);
  // Had the fragment survived, 5D would have completed it to Ctrl-Left; after Clear they are two
  // plain keys.
  d.Feed("5D", 1);
  expect_keys(keys_of(d), {{'5', 0}, {'D', 0}}, "after Clear");
}

// SGR reports give decimal numbers and end in M for a press or motion and m for a release, so code
// 35 with M is no release although its low two bits are 3. X10 reports put each value in one byte
// with 32 added, column 10 being byte 42, and there code 3 itself marks the release.
TEST(KeyDecoder, MouseReports) {
  struct {
    const char* what;
    std::string bytes;
    MouseReport want;
  } cases[] = {
      {"SGR press", "\x1b[<0;10;5M", {0, 10, 5, false}},
      {"SGR release", "\x1b[<2;80;25m", {2, 80, 25, true}},
      {"SGR motion", "\x1b[<35;120;40M", {35, 120, 40, false}},
      {"SGR wheel", "\x1b[<65;1;1M", {65, 1, 1, false}},
      {"X10 press", std::string("\x1b[M") + char(32 + 0) + char(32 + 10) + char(32 + 5), {0, 10, 5, false}},
      {"X10 release", std::string("\x1b[M") + char(32 + 3) + char(32 + 1) + char(32 + 2), {3, 1, 2, true}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.Feed(c.bytes, 0);
    ASSERT_TRUE(d.HasEvent()) << c.what;
    InputEvent e = d.Pop();
    EXPECT_EQ(e.Kind, InputEvent::MouseEvent) << c.what;
    EXPECT_EQ(e.Mouse.Code, c.want.Code) << c.what;
    EXPECT_EQ(e.Mouse.Col, c.want.Col) << c.what;
    EXPECT_EQ(e.Mouse.Row, c.want.Row) << c.what;
    EXPECT_EQ(e.Mouse.Release, c.want.Release) << c.what;
    // Nothing may be left over: a report taken only in part would let its remaining bytes through
    // as typed keys.
    EXPECT_FALSE(d.HasEvent()) << c.what;
  }
}
}  // namespace
