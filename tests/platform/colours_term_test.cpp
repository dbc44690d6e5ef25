#include "platform/colours_term.h"

#include <gtest/gtest.h>

namespace {
TEST(TermColours, PcColoursInAnsiOrder) {
  // PC: black blue green cyan red magenta brown grey, then the bright ones.
  const short want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Pc_To_Ansi_Colour(c), want[c]) << c;
}

TEST(TermColours, AttributesOnEachDepth) {
  struct {
    uint8_t attr;
    ColourDepth depth;
    TermStyle want;
  } cases[] = {
      {0x07, ColourDepth::Sixteen, {7, 0, false, false}},
      {0x1F, ColourDepth::Sixteen, {15, 4, false, false}},
      {0xF8, ColourDepth::Sixteen, {8, 15, false, false}},  // bright background kept
      {0x1F, ColourDepth::Eight, {7, 4, true, false}},      // bright foreground as bold
      {0xF0, ColourDepth::Eight, {0, 7, false, false}},     // bright background loses intensity
      {0x08, ColourDepth::Eight, {7, 0, false, false}},     // dark grey on black stays visible
      {0x80, ColourDepth::Eight, {7, 0, false, false}},     // black on dark grey too
      {0x7F, ColourDepth::Eight, {0, 7, false, false}},     // white on grey
      {0x00, ColourDepth::Eight, {0, 0, false, false}},     // blank stays blank
      {0x07, ColourDepth::Mono, {-1, -1, false, false}},
      {0x0F, ColourDepth::Mono, {-1, -1, true, false}},
      {0x70, ColourDepth::Mono, {-1, -1, false, true}},
      {0x1E, ColourDepth::Mono, {-1, -1, true, false}},
  };
  for (const auto& c : cases) {
    TermStyle got = Map_Attribute(c.attr, c.depth);
    EXPECT_EQ(got, c.want) << "attr " << int(c.attr) << " depth " << int(c.depth) << ": got fg " << got.Fg
                           << " bg " << got.Bg << " bold " << got.Bold << " reverse " << got.Reverse;
  }
}
}  // namespace
