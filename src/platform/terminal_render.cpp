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

bool blank_like(const Cell& a, const Cell& b) { return a.ch == ' ' && b.ch == ' ' && a.attr == b.attr; }

// A tall shape (insert mode) shows as a block, the normal one as an underline.
int cursor_mode() {
  if (!Cursor_Visible()) return 0;
  return Video_Cursor.endLine - Video_Cursor.startLine >= 3 ? 2 : 1;
}
}  // namespace

TerminalCodes Ansi_Terminal_Codes(ColourDepth depth) {
  TerminalCodes c;
  c.moveTo = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  c.eraseChars = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  c.foreground = [](short colour) { return ansi_colour('3', '9', colour); };
  c.background = [](short colour) { return colour < 8 ? ansi_colour('4', '4', colour) : "\x1b[10" + std::to_string(colour - 8) + "m"; };
  c.normal = "\x1b[m";
  c.bold = "\x1b[1m";
  c.reverse = "\x1b[7m";
  c.cursorHidden = "\x1b[?25l";
  c.cursorNormal = "\x1b[?12l\x1b[?25h";
  c.cursorBlock = "\x1b[?12;25h";
  c.erasesInBackground = true;
  c.depth = depth;
  return c;
}

void TerminalRenderer::Forget() {
  styleKnown_ = false;
  cursorMode_ = -1;
  atRow_ = atColumn_ = -1;
}

void TerminalRenderer::style(std::string& out, uint8_t attr) {
  TermStyle want = Map_Attribute(attr, codes_.depth);
  if (styleKnown_ && want == current_) return;
  // Bold and reverse have no code of their own to end them: start from normal.
  if (!styleKnown_ || (current_.bold && !want.bold) || (current_.reverse && !want.reverse) ||
      (want.fg < 0 && current_.fg >= 0) || (want.bg < 0 && current_.bg >= 0)) {
    out += codes_.normal;
    current_ = kDefaultLook;
  }
  if (want.bold && !current_.bold) out += codes_.bold;
  if (want.reverse && !current_.reverse) out += codes_.reverse;
  if (want.fg >= 0 && want.fg != current_.fg) out += codes_.foreground(want.fg);
  if (want.bg >= 0 && want.bg != current_.bg) out += codes_.background(want.bg);
  current_ = want;
  styleKnown_ = true;
}

void TerminalRenderer::span(std::string& out, const RowSpan& s) {
  const Cell* row = Video_Memory[s.row];
  int x = s.first;
  while (x <= s.last) {
    if (codes_.lastCellScrolls && s.row == Video_Rows - 1 && x == Video_Columns - 1) break;
    if (atRow_ != s.row || atColumn_ != x) out += codes_.moveTo(s.row, x);
    atRow_ = s.row;
    atColumn_ = x;
    style(out, row[x].attr);
    int end = x + 1;
    while (end <= s.last && blank_like(row[x], row[end])) ++end;
    // Erasing leaves the cursor where it is; only plain colours erase faithfully.
    if (row[x].ch == ' ' && end - x >= kEraseRun && codes_.eraseChars && codes_.erasesInBackground &&
        !current_.reverse && current_.bg >= 0) {
      out += codes_.eraseChars(end - x);
      x = end;
      continue;
    }
    Append_Utf8(out, Cp437_To_Unicode(row[x].ch));
    ++x;
    // At the right margin the terminal's cursor position is its own affair.
    atColumn_ = x < Video_Columns ? x : -1;
  }
}

void TerminalRenderer::cursor(std::string& out) {
  int mode = cursor_mode();
  if (mode != cursorMode_) {
    out += mode == 0 ? codes_.cursorHidden : mode == 2 ? codes_.cursorBlock : codes_.cursorNormal;
    cursorMode_ = mode;
  }
  int x = std::clamp<int>(Video_Cursor.x, 1, Video_Columns) - 1;
  int y = std::clamp<int>(Video_Cursor.y, 1, Video_Rows) - 1;
  // A hidden cursor may stay wherever the last cell left it.
  if (mode != 0 && (atRow_ != y || atColumn_ != x)) {
    out += codes_.moveTo(y, x);
    atRow_ = y;
    atColumn_ = x;
  }
}

std::string TerminalRenderer::Update(const std::vector<RowSpan>& spans) {
  std::string out;
  for (const RowSpan& s : spans) span(out, s);
  cursor(out);
  return out;
}

std::string TerminalRenderer::Restore() {
  std::string out = codes_.normal + codes_.cursorNormal + codes_.moveTo(Video_Rows - 1, 0);
  Forget();
  return out;
}
