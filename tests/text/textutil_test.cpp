// Text helpers: index keys, list lines and field contents are built with
// these, so every edge of every helper is pinned down here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/textutil.h"

namespace {

using namespace std::string_literals;

TEST(TextUtil, UpperStrChangesOnlyAsciiLetters) {
  // The literal is split because a hex escape takes every hex digit after it: "\x82b" would be
  // read as one number, too large for a char.
  EXPECT_EQ(UpperStr("\x82" "b\x8Ane"), "\x82" "B\x8ANE");  // 'ébène' in code page 437
  // The signs ` and { stand just outside a to z, @ and [ just outside A to Z, so a range that is
  // one too wide shows up here.
  EXPECT_EQ(UpperStr("az AZ 09 {`@[}"), "AZ AZ 09 {`@[}");
  EXPECT_EQ(UpperStr(""), "");
  // The s suffix keeps the length of three. A plain literal would end at the zero byte and compare
  // only "a" with "A".
  EXPECT_EQ(UpperStr("a\0b"s), "A\0B"s);
}

TEST(TextUtil, RepeatCharAndSpaces) {
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 255).size(), 255u);
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(4), "    ");
}

struct NumCase {
  int32_t value;
  int width;
  std::string expected;
};

// The width is a minimum that includes the sign: -7 in 3 places gets one space, and 123456 in 5
// places stays whole. INT32_MIN is the edge for the sign, since its positive value does not fit in
// 32 bits.
TEST(TextUtil, NumStrRightAlignsAndNeverCuts) {
  const std::vector<NumCase> cases = {
      {42, 5, "   42"},        {-7, 3, " -7"},  {123456, 5, "123456"}, {0, 1, "0"},
      {0, 0, "0"},             {5, 0, "5"},     {-7, 2, "-7"},        {-7, 1, "-7"},
      {2147483647, 0, "2147483647"}, {INT32_MIN, 12, " -2147483648"},  {1, 255, std::string(254, ' ') + "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumStr(c.value, c.width), c.expected) << c.value << " width " << c.width;
  EXPECT_EQ(LongStr(-15), "-15");
  EXPECT_EQ(LongStr(0), "0");
  EXPECT_EQ(LongStr(INT32_MIN), "-2147483648");
}

struct AlignCase {
  std::string text;
  int width;
  char fill;
  // Expected results of the three helpers. PadRight takes no fill and always pads with spaces, so
  // only the other two show the fill character.
  std::string pad_right, left_align, centre;
};

// Text that is too long loses its end, but Centre cuts on both sides and takes the odd character
// from the right: "abcdefg" in 4 places drops one in front and two behind, giving "bcde".
TEST(TextUtil, PadLeftAlignAndCentreGiveExactlyWidth) {
  const std::vector<AlignCase> cases = {
      {"abc", 5, '*', "abc  ", "abc**", "*abc*"},
      {"abcdef", 4, '*', "abcd", "abcd", "bcde"},
      {"", 0, '*', "", "", ""},
      {"", 3, '*', "   ", "***", "***"},
      {"ab", 5, '*', "ab   ", "ab***", "*ab**"},  // the odd fill goes to the right
      {"abcdefg", 4, '-', "abcd", "abcd", "bcde"},
      {"abcdef", 3, '-', "abc", "abc", "bcd"},
      {"abc", 3, '-', "abc", "abc", "abc"},
      {"abc", 0, '-', "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadRight(c.text, c.width), c.pad_right) << c.text << "/" << c.width;
    EXPECT_EQ(LeftAlign(c.text, c.width, c.fill), c.left_align) << c.text << "/" << c.width;
    EXPECT_EQ(Centre(c.text, c.width, c.fill), c.centre) << c.text << "/" << c.width;
  }
}

// The fill comes before the width here, the other way round from LeftAlign and Centre. Both
// convert to each other silently, so swapped arguments would still compile.
TEST(TextUtil, RightAlignPutsFillInFront) {
  EXPECT_EQ(RightAlign("12", ' ', 5), "   12");
  EXPECT_EQ(RightAlign("12", '0', 4), "0012");
  EXPECT_EQ(RightAlign("12", '0', 2), "12");
  EXPECT_EQ(RightAlign("", '.', 3), "...");
}

TEST(TextUtil, TrimRightRemovesOnlySpaces) {
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(TrimRight("a b  "), "a b");
  EXPECT_EQ(TrimRight("a\t"), "a\t");
  EXPECT_EQ(TrimRight("  a"), "  a");
  EXPECT_EQ(TrimRight(""), "");
}

struct StripCase {
  char mode, c;
  std::string text, expected;
};

// The mode letter works in either case: L strips the front, R the end, B both, and A takes out the
// character everywhere, inside the text too. An unknown mode such as X returns the text unchanged.
TEST(TextUtil, StripModes) {
  const std::vector<StripCase> cases = {
      {'r', '0', "1.500", "1.5"},   {'R', '0', "001.500", "001.5"}, {'L', '0', "001.500", "1.500"},
      {'l', '0', "001.500", "1.500"}, {'B', '0', "001.500", "1.5"},  {'b', ' ', "  a b  ", "a b"},
      {'A', ' ', " a b ", "ab"},    {'a', 'x', "xaxbx", "ab"},       {'X', ' ', " a ", " a "},
      {'B', '0', "0000", ""},       {'L', ' ', "", ""},              {'R', 'a', "aaa", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Strip(c.mode, c.c, c.text), c.expected) << "mode " << c.mode << " on '" << c.text << "'";
}

// Positions count from 1, so 0 is free to mean "not there": the last 'a' of "banana" is at 6.
// FirstCapital has no position to return and gives the zero character instead.
TEST(TextUtil, PositionsAndCapitals) {
  EXPECT_EQ(LastPos('a', "banana"), 6);
  EXPECT_EQ(LastPos('b', "banana"), 1);
  EXPECT_EQ(LastPos('z', "banana"), 0);
  EXPECT_EQ(LastPos('a', ""), 0);
  EXPECT_EQ(FirstCapitalPos("-Open"), 2);
  EXPECT_EQ(FirstCapitalPos("xyz"), 0);
  EXPECT_EQ(FirstCapitalPos("\x90tat"), 0);  // 'É' is no capital
  EXPECT_EQ(FirstCapitalPos("kleuren Instellen"), 9);
  EXPECT_EQ(FirstCapital("xyz"), '\0');
  EXPECT_EQ(FirstCapital("kleur Z"), 'Z');
  EXPECT_EQ(Choose(true, "a", "b"), "a");
  EXPECT_EQ(Choose(false, "a", "b"), "b");
}

struct LongCase {
  std::string text;
  int32_t value;
};

// The whole text must be a number, otherwise the result is 0, which a caller cannot tell from a
// real zero. Leading spaces are allowed, trailing ones and tabs are not. Decimal values outside
// the range give 0, and so does -2147483648, while hex digits after $ fill the 32 bits as they
// are: $FFFFFFFF is -1.
TEST(TextUtil, TextToLongSyntax) {
  const std::vector<LongCase> cases = {
      {"", 0},          {"  12", 12},        {"12 ", 0},          {"+12", 12},
      {"-12", -12},     {" -0", 0},          {"$1F", 31},         {"$1f", 31},
      {"-$10", -16},    {"$FFFFFFFF", -1},   {"$100000000", 0},   {"$", 0},
      {"-", 0},         {"+", 0},            {" ", 0},            {"3000000000", 0},
      {"2147483647", 2147483647}, {"-2147483647", -2147483647}, {"-2147483648", 0},
      {"1 2", 0},       {"12a", 0},          {"$1G", 0},          {"--1", 0},
      {"0012", 12},     {"\t12", 0},         {"1.0", 0},          {"$80000000", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToLong(c.text), c.value) << "'" << c.text << "'";
}

// The text must first pass as a 32-bit number, then the low half is taken as signed: 70000 - 65536
// = 4464. 3000000000 fails the first step and gives 0, not the 24064 of its low 16 bits.
TEST(TextUtil, TextToIntKeepsLow16Bits) {
  EXPECT_EQ(TextToInt("70000"), 4464);
  EXPECT_EQ(TextToInt("32768"), -32768);
  EXPECT_EQ(TextToInt("-1"), -1);
  EXPECT_EQ(TextToInt("$FFFF"), -1);
  EXPECT_EQ(TextToInt("12 "), 0);
  EXPECT_EQ(TextToInt(""), 0);
  EXPECT_EQ(TextToInt("3000000000"), 0);
}

struct RealCase {
  std::string text;
  double value;
};

// A point may lack digits on one side, as in ".5" and "3.", but not on both. A decimal comma, a
// trailing space or an exponent without digits makes the whole text 0.
TEST(TextUtil, TextToRealMendsLooseDecimalPoints) {
  const std::vector<RealCase> cases = {
      {"", 0},       {".5", 0.5},   {"-.5", -0.5},  {"3.", 3},      {"3,5", 0},   {"12.25", 12.25},
      {" 7", 7},     {"+2", 2},     {"1e3", 1000},  {"2.5E-1", 0.25}, {"1e", 0},  {"abc", 0},
      {".", 0},      {"1.2.3", 0},  {"7 ", 0},      {"-12.", -12},  {"1.5e+2", 150},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextToReal(c.text), c.value) << "'" << c.text << "'";
}

struct RealTextCase {
  double value;
  // 255 asks for as many decimals as the value needs, without trailing zeros; other counts are
  // fixed, with 11 as the most given.
  int decimals;
  std::string expected;
};

// Rounding half to even would give 2.2 for 2.25 and 2 for 2.5. The double nearest 1.005 lies just
// below it, so the expected 1.01 also rules out rounding the exact binary value.
TEST(TextUtil, RealToTextRoundsHalfAwayFromZero) {
  const std::vector<RealTextCase> cases = {
      {1.5, 255, "1.5"},     {2, 255, "2"},          {2.25, 1, "2.3"},       {-3, 0, "-3"},
      {-2.25, 1, "-2.3"},    {2.5, 0, "3"},          {-2.5, 0, "-3"},        {0.125, 2, "0.13"},
      {1.005, 2, "1.01"},    {1, 11, "1.00000000000"}, {1, 2, "1.00"},       {0.1, 255, "0.1"},
      {12.5, 255, "12.5"},   {-0.75, 255, "-0.75"},  {100, 255, "100"},      {0, 255, "0"},
      {3.14159, 3, "3.142"}, {1.5, 20, "1.50000000000"}, {123.45, 255, "123.45"},
      {1234567.5, 0, "1234568"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RealToText(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

// A width above 255 is cut to 255 without an error, so a caller cannot count on getting the width
// it asked for.
TEST(TextUtil, ResultsStayWithin255) {
  EXPECT_EQ(RightAlign("x", ' ', 300).size(), 255u);
  EXPECT_EQ(PadRight("x", 300).size(), 255u);
  EXPECT_EQ(Cap255(std::string(300, 'a')).size(), 255u);
}

}  // namespace
