#pragma once
// Turns the changed runs of video memory into the bytes of one terminal
// update, so that each update leaves the program as a single write and a
// small change (a highlight moving one line) costs few bytes.
#include <functional>
#include <string>
#include <vector>

#include "platform/colours_term.h"
#include "platform/terminal_screen.h"
#include "platform/video.h"

// The control strings of the terminal in use (from terminfo in real use).
struct TerminalCodes {
  std::function<std::string(int row, int column)> MoveTo;  // 0-based
  std::function<std::string(int count)> EraseChars;         // empty function: none
  std::function<std::string(short colour)> Foreground;
  std::function<std::string(short colour)> Background;
  std::string Normal, Bold, Reverse;
  std::string CursorHidden, CursorNormal, CursorBlock;
  bool ErasesInBackground = false;  // erased cells take the current background
  bool LastCellScrolls = false;     // writing the bottom-right cell scrolls the screen
  ColourDepth Depth = ColourDepth::Mono;
};

// The ANSI (xterm) codes, for terminals that describe themselves as such and for tests.
TerminalCodes Ansi_Terminal_Codes(ColourDepth depth);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalCodes codes) : codes_(std::move(codes)) {}
  // The terminal's attributes and cursor are unknown (after start, a resize, a suspension).
  void Forget();
  // The bytes that bring the terminal from what it showed to `spans` of video memory and the cursor.
  std::string Update(const std::vector<RowSpan>& spans);
  // The normal attributes and cursor, for giving the terminal back.
  std::string Restore();

 private:
  void Span(std::string& out, const RowSpan& s);
  void Style(std::string& out, uint8_t attr);
  void Cursor(std::string& out);

  TerminalCodes codes_;
  TermStyle current_{};
  bool style_known_ = false;
  int cursor_mode_ = -1;  // 0 hidden, 1 normal, 2 block
  int at_row_ = -1, at_column_ = -1;
};
