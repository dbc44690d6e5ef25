// How a printer stream reads back as pages of placed characters.
#include "print/printed_page.h"

#include <gtest/gtest.h>

namespace {

// Joins the characters in stored order and ignores X, so gaps between placed characters do not
// show in the result.
std::string text_of(const PrintedPage& page, int line) {
  std::string text;
  for (const PrintedChar& c : page.Chars)
    if (c.Line == line) text += static_cast<char>(c.Ch);
  return text;
}

TEST(PrintedPage, HeadMovesAsOnPaper) {
  const auto pages = InterpretStream("\r   ab\r\n\r\n  \x1BGc\x1BH\r    d", DefaultPrinterCodes());
  ASSERT_EQ(pages.size(), 1u);
  const auto& chars = pages[0].Chars;
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_DOUBLE_EQ(chars[0].X, 0.3);
  EXPECT_EQ(chars[0].Line, 0);
  EXPECT_EQ(chars[2].Ch, 'c');
  EXPECT_EQ(chars[2].Line, 2);
  EXPECT_TRUE(chars[2].Style.Bold);
  EXPECT_DOUBLE_EQ(chars[2].X, 0.2);
  EXPECT_FALSE(chars[3].Style.Bold);
  EXPECT_DOUBLE_EQ(chars[3].X, 0.4) << "the carriage return went back to the margin";
}

TEST(PrintedPage, PitchFollowsTheCodes) {
  // Large doubles whatever pitch is in force, so with condensed it gives 2 / 17.16. Elite and
  // condensed together have a pitch of their own, 1/20.
  const struct {
    std::string codes;
    double pitch;
  } cases[] = {
      {"", 0.1},
      {"\x0E", 0.2},                  // large
      {"\x0F", 1 / 17.16},            // condensed
      {"\x1BM", 1.0 / 12},            // elite
      {"\x1BM\x0F", 1.0 / 20},        // condensed elite
      {"\x1BG\x0E\x0F", 2 / 17.16},   // the sheet's tick: bold, large, condensed
      {"\x0E\x14", 0.1},              // large off again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    const auto pages = InterpretStream(c.codes + "xy", DefaultPrinterCodes());
    ASSERT_EQ(pages[0].Chars.size(), 2u);
    EXPECT_NEAR(pages[0].Chars[1].X - pages[0].Chars[0].X, c.pitch, 1e-9);
  }
}

TEST(PrintedPage, StylesAndScripts) {
  // The literals are split because a hex escape takes every hex digit that follows: "\x1B4b" would
  // be read as one escape. The zero byte is appended as a string of its own, since a literal
  // converted to std::string ends at its first zero.
  const auto pages = InterpretStream("\x1B-\x01 a\x1B-" + std::string(1, '\0') + "\x1B" "4b\x1B" "5\x1BS0c\x1BT\x1BS1d\x1BT",
                                     DefaultPrinterCodes());
  const auto& chars = pages[0].Chars;
  ASSERT_EQ(chars.size(), 5u) << "an underlined space is kept for its line";
  EXPECT_EQ(chars[0].Ch, ' ');
  EXPECT_TRUE(chars[1].Style.Underline);
  EXPECT_TRUE(chars[2].Style.Italic);
  EXPECT_FALSE(chars[2].Style.Underline);
  EXPECT_TRUE(chars[3].Style.Superscript);
  EXPECT_TRUE(chars[4].Style.Subscript);
  EXPECT_FALSE(chars[4].Style.Superscript);
}

TEST(PrintedPage, PagesEndAtFormFeedsAndAtThePageLength) {
  PrinterCodeSet codes = DefaultPrinterCodes();
  codes.PageLength = 3;
  const auto pages = InterpretStream("a\x0C\rb\r\n\r\n\r\nc\x0C\r", codes);
  ASSERT_EQ(pages.size(), 3u) << "no empty page after the last form feed";
  EXPECT_EQ(text_of(pages[0], 0), "a");
  EXPECT_EQ(text_of(pages[1], 0), "b");
  EXPECT_EQ(text_of(pages[2], 0), "c") << "the third line feed went onto the next sheet";
}

TEST(PrintedPage, UnknownEscapesAndControlBytesTakeNoPlace) {
  // ESC @ takes its second byte with it and the bell leaves the head where it was, so "b" follows
  // "a" directly at 0.1.
  const auto pages = InterpretStream("\x1B@a\x07" "b", DefaultPrinterCodes());
  ASSERT_EQ(pages[0].Chars.size(), 2u);
  EXPECT_EQ(pages[0].Chars[0].Ch, 'a');
  EXPECT_DOUBLE_EQ(pages[0].Chars[1].X, 0.1);
}

}  // namespace
