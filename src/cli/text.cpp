/*
 * Compares typed text with known names by way of a simplified search form. Fold decodes UTF-8 one
 * character at a time and appends the plain lower-case letters of each. Nearest folds the typed
 * text and the candidates, looks first for one that contains the typed text, and falls back on
 * EditDistance only when none does.
 */
#include "cli/text.h"

#include <algorithm>
#include <numeric>

#include "platform/cp437.h"

namespace {

// Latin-1 letters U+00C0..U+00FF without their accents, lower case.
constexpr const char* kLatin1[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "x", "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

// Decodes one character at text[i], advancing i; a byte that starts no
// well-formed sequence is taken as the Latin-1 character of that byte.
char32_t next_char(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  // Continuation bytes announced by the lead byte; 0xC0, 0xC1 and bytes from 0xF5 up start no
  // valid sequence and get 0.
  const int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
  // Keeps the payload bits of the lead byte: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
  // gives 0xE9, é.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the bytes after it are decoded on their own.
      ++i;
      return b;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return extra == 0 ? b : cp;
}

void append_folded(std::string& out, char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') {
    out += static_cast<char>(cp - 'A' + 'a');
  } else if (cp >= 0xC0 && cp <= 0xFF) {
    out += kLatin1[cp - 0xC0];
  } else if (cp == 0x0192) {
    out += 'f';
  } else if (cp == 0x0152 || cp == 0x0153) {
    out += "oe";
  } else {
    Append_Utf8(out, cp);
  }
}

}  // namespace

std::string Fold(std::string_view utf8) {
  std::string out;
  bool space = false;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = next_char(utf8, i);
    if (cp == ' ' || cp == '\t' || cp == 0xA0) {
      // The space is only remembered here and written before the next character, so leading and
      // trailing ones vanish.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    append_folded(out, cp);
  }
  return out;
}

int EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table: after round i, row[j] is the distance from the first i bytes of
  // a to the first j bytes of b.
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

int Nearest(std::string_view typed, const std::vector<std::string>& candidates) {
  const std::string t = Fold(typed);
  int best = -1;
  size_t best_length = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::string c = Fold(candidates[i]);
    // An empty typed text is contained in every candidate and would pick merely the shortest.
    if (!t.empty() && c.find(t) != std::string::npos && (best < 0 || c.size() < best_length)) {
      best = static_cast<int>(i);
      best_length = c.size();
    }
  }
  if (best >= 0) return best;
  int best_distance = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::string c = Fold(candidates[i]);
    // A misspelt beginning of a longer name ("kongo" for "Congo-Brazzaville") counts as nearly right.
    const int d = std::min(EditDistance(t, c), EditDistance(t, c.substr(0, t.size())) + 1);
    if (best < 0 || d < best_distance) {
      best = static_cast<int>(i);
      best_distance = d;
    }
  }
  return best;
}
