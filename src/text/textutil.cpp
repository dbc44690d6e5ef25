/*
 * Converts between numbers and text, and pads, aligns, trims and searches strings. Counts and
 * widths are clamped to 0..255 first, and positions count from 1, with 0 for not found. Parsing is
 * all or nothing: leading spaces are accepted, trailing ones are not, and the public functions
 * turn a refusal into 0. Letters are compared as plain ASCII, byte by byte, and no state is kept
 * between calls.
 */
#include "text/textutil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr size_t kMaxText = 255;

int clamp_count(int n) { return n < 0 ? 0 : (n > 255 ? 255 : n); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the number syntax shared by TextToLong and TextToInt; false when invalid.
bool parse_long(const std::string& s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // A $ after the optional sign starts a hexadecimal number: $1F gives 31.
  if (i < s.size() && s[i] == '$') {
    ++i;
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
      int h = hex_value(s[i]);
      if (h < 0) return false;
      v = v * 16 + static_cast<uint64_t>(h);
      // Tested after each digit, so v stays far below the 64-bit limit however long the text is.
      if (v > 0xFFFFFFFFull) return false;
    }
    // The 32 bits are taken over as they are, so $FFFFFFFF gives -1, and -$1 gives the same.
    uint32_t u = static_cast<uint32_t>(v);
    if (negative) u = 0u - u;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    // The limit applies to the digits before the sign, so -2147483648 is refused in decimal form.
    if (v > 2147483647) return false;
  }
  out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// Strict real syntax: spaces, sign, digits, optional fraction, optional exponent.
bool parse_real(const std::string& s, double& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t frac = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++frac;
    if (frac == 0) return false;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  if (i != s.size()) return false;
  // By itself strtod would read 12abc as 12 and accept inf or hexadecimal; the scan above has
  // already refused those.
  out = std::strtod(s.c_str() + start, nullptr);
  return true;
}
}  // namespace

std::string Cap255(std::string s) {
  if (s.size() > kMaxText) s.resize(kMaxText);
  return s;
}

std::string UpperStr(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string RepeatChar(char c, int count) { return std::string(clamp_count(count), c); }
std::string Spaces(int count) { return RepeatChar(' ', count); }

// The width is a minimum: 7 in width 3 gets two leading spaces, while 1234 in width 2 keeps its
// four digits.
std::string NumStr(int32_t value, int width) {
  std::string digits = std::to_string(value);
  int w = clamp_count(width);
  if (static_cast<int>(digits.size()) >= w) return digits;
  return Spaces(w - static_cast<int>(digits.size())) + digits;
}

std::string LongStr(int32_t value) { return NumStr(value, 0); }

// The width is exact: a longer text loses its end, so abcdef in width 4 becomes abcd.
std::string LeftAlign(const std::string& s, int width, char fill) {
  size_t w = clamp_count(width);
  std::string r = s.substr(0, std::min(s.size(), w));
  r.append(w - r.size(), fill);
  return r;
}

std::string PadRight(const std::string& s, int width) { return LeftAlign(s, width, ' '); }

std::string RightAlign(const std::string& s, char fill, int width) {
  // Negative when the text is wider than the field; RepeatChar then adds nothing and the text
  // stays whole, up to 255 characters.
  int extra = clamp_count(width) - static_cast<int>(s.size());
  return Cap255(RepeatChar(fill, extra) + s);
}

std::string Centre(const std::string& s, int width, char fill) {
  size_t w = clamp_count(width);
  if (s.size() <= w) {
    std::string r(w, fill);
    // An odd remainder goes to the right: abc in width 6 gets one fill character before it and two
    // after.
    r.replace((w - s.size()) / 2, s.size(), s);
    return r;
  }
  // Too long a text keeps its middle: abcdef in width 3 starts at offset 1 and gives bcd.
  return s.substr((s.size() - w) / 2, w);
}

std::string TrimRight(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Mode A removes c everywhere, L, R and B strip it from the left, right or both ends, in either
// letter case; another mode returns the text unchanged.
std::string Strip(char mode, char c, const std::string& s) {
  char m = (mode >= 'a' && mode <= 'z') ? static_cast<char>(mode - 'a' + 'A') : mode;
  size_t b = 0, e = s.size();
  switch (m) {
    case 'A': {
      std::string r;
      for (char ch : s)
        if (ch != c) r += ch;
      return r;
    }
    case 'L':
    case 'R':
    case 'B':
      if (m != 'R')
        while (b < e && s[b] == c) ++b;
      if (m != 'L')
        while (e > b && s[e - 1] == c) --e;
      // For a text made up of c alone, b and e have met, and the result is empty.
      return s.substr(b, e - b);
    default:
      return s;
  }
}

int LastPos(char c, const std::string& s) {
  size_t p = s.rfind(c);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int FirstCapitalPos(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] >= 'A' && s[i] <= 'Z') return static_cast<int>(i) + 1;
  return 0;
}

char FirstCapital(const std::string& s) {
  int p = FirstCapitalPos(s);
  return p == 0 ? '\0' : s[p - 1];
}

std::string Choose(bool flag, const std::string& a, const std::string& b) { return flag ? a : b; }

int32_t TextToLong(const std::string& s) {
  int32_t v = 0;
  return parse_long(s, v) ? v : 0;
}

int16_t TextToInt(const std::string& s) {
  int32_t v = 0;
  if (!parse_long(s, v)) return 0;
  // Keeps the low 16 bits instead of refusing large values: 40000 gives -25536 and 65536 gives 0.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
}

double TextToReal(const std::string& s) {
  if (s.empty()) return 0;
  std::string t = s;
  // parse_real wants digits on both sides of a point, so .5 becomes 0.5, -.5 becomes -0.5 and 5.
  // becomes 5 before it is called.
  if (t[0] == '.') t.insert(0, "0");
  if (t.size() >= 2 && t[0] == '-' && t[1] == '.') t.insert(1, "0");
  if (!t.empty() && t.back() == '.') t.pop_back();
  double v = 0;
  return parse_real(t, v) ? v : 0;
}

std::string RealToText(double value, int decimals) {
  // The clamped request is kept beside places, because 255 asks for the shortest form: 11
  // decimals, then trailing zeros removed.
  int d = clamp_count(decimals);
  int places = std::min(d, 11);
  // Half away from zero at the last digit; printf rounds half to even on exact binary halves.
  double scale = std::pow(10.0, places);
  double scaled = value * scale;
  double rounded = std::round(scaled);
  // A decimal half stored just below it in binary (1.005 * 100 = 100.4999...)
  // still rounds away from zero. The window is a few units in the last place
  // of the scaled value; where that is no longer small against a half, the
  // binary value is all there is to go by.
  double tolerance = 8 * DBL_EPSILON * std::max(1.0, std::fabs(scaled));
  // For 1.005 with 2 decimals, trunc gives 100 and the step away from zero 101, printed as 1.01.
  // The window reaches 0.01 when the scaled value is near 5.6e12.
  if (tolerance < 0.01 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < tolerance)
    rounded = std::trunc(scaled) + (scaled < 0 ? -1 : 1);
  // Room for the longest result: a sign, 309 digits, a point and 11 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", places, rounded / scale);
  std::string r = buf;
  // A small negative value can round to -0.00; the sign is dropped when no digit other than 0
  // remains.
  if (r.size() > 1 && r[0] == '-' && r.find_first_not_of("-0.") == std::string::npos) r.erase(0, 1);
  if (d == 255 && r.find('.') != std::string::npos) {
    while (!r.empty() && r.back() == '0') r.pop_back();
    // With the zeros gone a whole number still ends in its point: 3.00000000000 is now 3. and
    // becomes 3.
    if (!r.empty() && r.back() == '.') r.pop_back();
  }
  return Cap255(r);
}
