#include "platform/terminal_render.h"

#include <algorithm>

#include "platform/cp437.h"

namespace {
// A run of blanks this long is cheaper erased than written.
constexpr int kEraseRun = 8;
const TermStyle kDefaultLook{-1, -1, false, false};

std::string ansi_colour(char plain, char bright, short colour) {
  std::string s = "\x1b[";
  s += colour < 8 ? plain : bright;
  s += static_cast<char>('0' + colour % 8);
  return s + "m";
}

bool blank_like(const Cell& a, const Cell& b) { return a.Ch == ' ' && b.Ch == ' ' && a.Attr == b.Attr; }

// A tall shape (insert mode) shows as a block, the normal one as an underline.
int cursor_mode() {
  if (!Cursor_Visible()) return 0;
  return Video_Cursor.EndLine - Video_Cursor.StartLine >= 3 ? 2 : 1;
}
}  // namespace

TerminalCodes Ansi_Terminal_Codes(ColourDepth depth) {
  TerminalCodes c;
  c.MoveTo = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  c.EraseChars = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  c.Foreground = [](short colour) { return ansi_colour('3', '9', colour); };
  c.Background = [](short colour) { return colour < 8 ? ansi_colour('4', '4', colour) : "\x1b[10" + std::to_string(colour - 8) + "m"; };
  c.Normal = "\x1b[m";
  c.Bold = "\x1b[1m";
  c.Reverse = "\x1b[7m";
  c.CursorHidden = "\x1b[?25l";
  c.CursorNormal = "\x1b[?12l\x1b[?25h";
  c.CursorBlock = "\x1b[?12;25h";
  c.ErasesInBackground = true;
  c.Depth = depth;
  return c;
}

void TerminalRenderer::Forget() {
  style_known_ = false;
  cursor_mode_ = -1;
  at_row_ = at_column_ = -1;
}

void TerminalRenderer::Style(std::string& out, uint8_t attr) {
  TermStyle want = Map_Attribute(attr, codes_.Depth);
  if (style_known_ && want == current_) return;
  // Bold and reverse have no code of their own to end them: start from normal.
  if (!style_known_ || (current_.Bold && !want.Bold) || (current_.Reverse && !want.Reverse) ||
      (want.Fg < 0 && current_.Fg >= 0) || (want.Bg < 0 && current_.Bg >= 0)) {
    out += codes_.Normal;
    current_ = kDefaultLook;
  }
  if (want.Bold && !current_.Bold) out += codes_.Bold;
  if (want.Reverse && !current_.Reverse) out += codes_.Reverse;
  if (want.Fg >= 0 && want.Fg != current_.Fg) out += codes_.Foreground(want.Fg);
  if (want.Bg >= 0 && want.Bg != current_.Bg) out += codes_.Background(want.Bg);
  current_ = want;
  style_known_ = true;
}

void TerminalRenderer::Span(std::string& out, const RowSpan& s) {
  const Cell* row = Video_Memory[s.Row];
  int x = s.First;
  while (x <= s.Last) {
    if (codes_.LastCellScrolls && s.Row == Video_Rows - 1 && x == Video_Columns - 1) break;
    if (at_row_ != s.Row || at_column_ != x) out += codes_.MoveTo(s.Row, x);
    at_row_ = s.Row;
    at_column_ = x;
    Style(out, row[x].Attr);
    int end = x + 1;
    while (end <= s.Last && blank_like(row[x], row[end])) ++end;
    // Erasing leaves the cursor where it is; only plain colours erase faithfully.
    if (row[x].Ch == ' ' && end - x >= kEraseRun && codes_.EraseChars && codes_.ErasesInBackground &&
        !current_.Reverse && current_.Bg >= 0) {
      out += codes_.EraseChars(end - x);
      x = end;
      continue;
    }
    Append_Utf8(out, Cp437_To_Unicode(row[x].Ch));
    ++x;
    // At the right margin the terminal's cursor position is its own affair.
    at_column_ = x < Video_Columns ? x : -1;
  }
}

void TerminalRenderer::Cursor(std::string& out) {
  int mode = cursor_mode();
  if (mode != cursor_mode_) {
    out += mode == 0 ? codes_.CursorHidden : mode == 2 ? codes_.CursorBlock : codes_.CursorNormal;
    cursor_mode_ = mode;
  }
  int x = std::clamp<int>(Video_Cursor.X, 1, Video_Columns) - 1;
  int y = std::clamp<int>(Video_Cursor.Y, 1, Video_Rows) - 1;
  // A hidden cursor may stay wherever the last cell left it.
  if (mode != 0 && (at_row_ != y || at_column_ != x)) {
    out += codes_.MoveTo(y, x);
    at_row_ = y;
    at_column_ = x;
  }
}

std::string TerminalRenderer::Update(const std::vector<RowSpan>& spans) {
  std::string out;
  for (const RowSpan& s : spans) Span(out, s);
  Cursor(out);
  return out;
}

std::string TerminalRenderer::Restore() {
  std::string out = codes_.Normal + codes_.CursorNormal + codes_.MoveTo(Video_Rows - 1, 0);
  Forget();
  return out;
}
