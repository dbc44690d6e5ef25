/*
 * Replays a printer's byte stream into pages of placed characters. Head walks the bytes once: at
 * each position a control code of the set is tried first, and only a byte that starts none is read
 * as a movement or a character. Codes change the style that later characters copy, so the order of
 * the stream decides how each one looks.
 */
#include "print/printed_page.h"

namespace {

constexpr char CR = '\r', LF = '\n', FF = '\f', ESC = '\x1B';

// Superscript and subscript exclude each other: switching one on clears the other.
void apply(int c, PrintStyle& s) {
  switch (c) {
    case code::UnderlineOn: s.Underline = true; break;
    case code::UnderlineOff: s.Underline = false; break;
    case code::BoldOn: s.Bold = true; break;
    case code::BoldOff: s.Bold = false; break;
    case code::LargeOn: s.Large = true; break;
    case code::LargeOff: s.Large = false; break;
    case code::CondensedOn: s.Condensed = true; break;
    case code::CondensedOff: s.Condensed = false; break;
    case code::EliteOn: s.Elite = true; break;
    case code::EliteOff: s.Elite = false; break;
    case code::ItalicOn: s.Italic = true; break;
    case code::ItalicOff: s.Italic = false; break;
    case code::SuperOn: s.Superscript = true, s.Subscript = false; break;
    case code::SuperOff: s.Superscript = false; break;
    case code::SubOn: s.Subscript = true, s.Superscript = false; break;
    case code::SubOff: s.Subscript = false; break;
    default: break;
  }
}

// Holds the code set by reference, so the set must outlive it. pages_ starts with one page, so
// that back() is valid from the first byte.
class Head {
 public:
  explicit Head(const PrinterCodeSet& codes)
      : codes_(codes), page_length_(codes.PageLength > 0 ? codes.PageLength : 66), pages_(1) {}

  void Feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      if (const size_t n = MatchCode(bytes, i)) {
        i += n;
        continue;
      }
      Byte(bytes[i], i + 1 < bytes.size() ? bytes[i + 1] : '\0', i);
      ++i;
    }
  }

  std::vector<PrintedPage> Pages() {
    if (pages_.size() > 1 && pages_.back().Chars.empty() && line_ == 0) pages_.pop_back();
    return std::move(pages_);
  }

 private:
  // The longest code at i; every code with these bytes takes effect (the
  // script codes share their "off" code). 0 when none.
  size_t MatchCode(const std::string& bytes, size_t i) {
    size_t best = 0;
    // An empty code never matches, since its size must exceed best, which starts at 0.
    for (const std::string& c : codes_.Codes)
      if (c.size() > best && bytes.compare(i, c.size(), c) == 0) best = c.size();
    if (best == 0) return 0;
    const std::string matched = bytes.substr(i, best);
    for (int c = 1; c <= PrinterCodeCount; ++c) {
      if (codes_(c) != matched) continue;
      if (c == code::FormFeed) NewPage();
      else apply(c, style_);
    }
    return best;
  }

  void Byte(char b, char next, size_t& i) {
    const uint8_t u = static_cast<uint8_t>(b);
    if (b == CR) {
      x_ = 0;
    } else if (b == LF) {
      if (++line_ >= page_length_) NewPage();
    } else if (b == FF) {
      NewPage();
    } else if (b == ESC) {
      // i is the index of Feed's loop, so raising it here skips the byte after ESC.
      if (next != '\0') ++i;  // an escape sequence of this printer's that we do not know
    } else if (u >= 32) {
      const double w = CharacterPitch(style_);
      if (b != ' ' || style_.Underline) pages_.back().Chars.push_back({x_, w, line_, u, style_});
      x_ += w;
    }
  }

  void NewPage() {
    pages_.emplace_back();
    line_ = 0;
  }

  const PrinterCodeSet& codes_;
  int page_length_;
  std::vector<PrintedPage> pages_;
  PrintStyle style_;
  double x_ = 0;
  int line_ = 0;
};

}  // namespace

// Large with elite gives 2 / 12, about 0.167 inch; large with condensed and elite gives 2 / 20,
// the 0.1 inch of plain text.
double CharacterPitch(const PrintStyle& s) {
  double cpi = 10;
  if (s.Condensed) cpi = s.Elite ? 20 : 17.16;
  else if (s.Elite) cpi = 12;
  return (s.Large ? 2.0 : 1.0) / cpi;
}

std::vector<PrintedPage> InterpretStream(const std::string& bytes, const PrinterCodeSet& codes) {
  Head head(codes);
  head.Feed(bytes);
  return head.Pages();
}
