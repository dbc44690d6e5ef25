#include "platform/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace {
constexpr char kEsc = '\x1b';

// The keys that terminals send as escape sequences, with the scan codes the
// PC keyboard gives them plain, with Shift, with Ctrl and with Alt. Scan codes
// of combinations the program ignores are kept so that they are ignored in
// the same place as on the PC.
enum TermKey : uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
};

struct ScanCodes {
  uint8_t Plain, Shift, Ctrl, Alt;
};

constexpr std::array<ScanCodes, 22> kScan = {{
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151},   // Home
    {72, 72, 141, 152},   // Up
    {73, 73, 132, 153},   // PgUp
    {75, 75, 115, 155},   // Left
    {77, 77, 116, 157},   // Right
    {79, 79, 117, 159},   // End
    {80, 80, 145, 160},   // Down
    {81, 81, 118, 161},   // PgDn
    {82, 82, 146, 162},   // Ins
    {83, 83, 147, 163},   // Del
}};

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

ConsoleKey extended(uint8_t scan) { return ConsoleKey{0, scan}; }

ConsoleKey key_with(TermKey k, int modifier_param) {
  int bits = modifier_param > 1 ? modifier_param - 1 : 0;
  const ScanCodes& s = kScan[k];
  if (bits & (kAlt | kMeta)) return extended(s.Alt);
  if (bits & kCtrl) return extended(s.Ctrl);
  if (bits & kShift) return extended(s.Shift);
  return extended(s.Plain);
}

// ESC [ n ~ (xterm, VT220, Linux console, tmux/screen).
struct TildeKey {
  int Number;
  TermKey Key;
  bool Shifted;  // the Linux console's Shift-F3..Shift-F10
};
constexpr TildeKey kTilde[] = {
    {1, Home, false}, {2, Ins, false},  {3, Del, false},  {4, End, false},  {5, PgUp, false},
    {6, PgDn, false}, {7, Home, false}, {8, End, false},  {11, F1, false},  {12, F2, false},
    {13, F3, false},  {14, F4, false},  {15, F5, false},  {17, F6, false},  {18, F7, false},
    {19, F8, false},  {20, F9, false},  {21, F10, false}, {23, F11, false}, {24, F12, false},
    {25, F3, true},   {26, F4, true},   {28, F5, true},   {29, F6, true},   {31, F7, true},
    {32, F8, true},   {33, F9, true},   {34, F10, true},
};

// The final letter of ESC [ ... x and ESC O ... x for cursor and function keys.
std::optional<TermKey> letter_key(char c) {
  switch (c) {
    case 'A': return Up;
    case 'B': return Down;
    case 'C': return Right;
    case 'D': return Left;
    case 'H': return Home;
    case 'F': return End;
    case 'P': return F1;
    case 'Q': return F2;
    case 'R': return F3;
    case 'S': return F4;
    default: return std::nullopt;
  }
}

// The Alt-letter scan codes follow the rows of the PC keyboard.
uint8_t alt_letter_scan(char upper) {
  static constexpr char kRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
  for (int i = 0; i < static_cast<int>(sizeof kRows); ++i)
    if (kRows[i] == upper) return static_cast<uint8_t>(16 + i);
  return 0;
}

// Alt-1..Alt-8 are 120..127, Alt-9 and Alt-0 128 and 129, Alt-minus 130, Alt-= 131.
uint8_t alt_char_scan(char c) {
  if (c >= 'a' && c <= 'z') return alt_letter_scan(static_cast<char>(c - 'a' + 'A'));
  if (c >= 'A' && c <= 'Z') return alt_letter_scan(c);
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

struct Parsed {
  size_t Used = 0;  // 0: the unit is not complete yet
  std::optional<InputEvent> Event;
};

Parsed key_event(size_t used, ConsoleKey k) { return Parsed{used, InputEvent{InputEvent::KeyEvent, k, {}}}; }
Parsed dropped(size_t used) { return Parsed{used, std::nullopt}; }
constexpr Parsed kIncomplete{};

Parsed mouse_event(size_t used, int code, int col, int row, bool release) {
  return Parsed{used, InputEvent{InputEvent::MouseEvent, {}, MouseReport{code, col, row, release}}};
}

std::vector<int> split_params(std::string_view p) {
  std::vector<int> out(1, 0);
  for (char c : p) {
    if (c == ';' || c == ':') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& v = out.back();
      if (v < 100000) v = v * 10 + (c - '0');
    }
  }
  return out;
}

int param(const std::vector<int>& p, size_t i, int def) {
  return i < p.size() && p[i] != 0 ? p[i] : def;
}

// ESC [ ... : every CSI is read to its final byte, so unknown ones vanish whole.
Parsed parse_csi(std::string_view in) {
  if (in.size() < 3) return kIncomplete;
  if (in[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (in.size() < 4) return kIncomplete;
    if (in[3] >= 'A' && in[3] <= 'E') return key_event(4, key_with(static_cast<TermKey>(F1 + in[3] - 'A'), 1));
    return dropped(4);
  }
  if (in[2] == 'M') {  // X10 mouse: ESC [ M b x y, each value + 32
    if (in.size() < 6) return kIncomplete;
    int code = static_cast<uint8_t>(in[3]) - 32;
    bool release = (code & 3) == 3 && !(code & 64);
    return mouse_event(6, code, static_cast<uint8_t>(in[4]) - 32, static_cast<uint8_t>(in[5]) - 32, release);
  }
  size_t i = 2;
  char priv = 0;
  if (in[i] >= '<' && in[i] <= '?') priv = in[i++];
  size_t params_start = i;
  while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
  size_t params_end = i;
  while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) ++i;
  if (i >= in.size()) return in.size() > 32 ? dropped(in.size()) : kIncomplete;
  char final = in[i];
  if (final < 0x40 || final > 0x7E) return dropped(i);  // broken off: drop the fragment
  size_t used = i + 1;
  std::vector<int> p = split_params(in.substr(params_start, params_end - params_start));

  if (priv == '<' && (final == 'M' || final == 'm'))
    return mouse_event(used, param(p, 0, 0), param(p, 1, 1), param(p, 2, 1), final == 'm');
  if (priv) return dropped(used);

  if (final == '~' || final == '^' || final == '@') {
    // rxvt marks Ctrl with ^ and Ctrl-Shift with @.
    int mod = final == '~' ? param(p, 1, 1) : final == '^' ? 1 + kCtrl : 1 + kCtrl + kShift;
    for (const TildeKey& t : kTilde) {
      if (t.Number != p[0]) continue;
      return key_event(used, key_with(t.Key, t.Shifted ? 1 + kShift : mod));
    }
    return dropped(used);
  }
  if (final == 'Z') return key_event(used, extended(15));  // Shift-Tab
  if (final >= 'a' && final <= 'd')                         // rxvt Shift-arrows
    return key_event(used, key_with(static_cast<TermKey>(std::array{Up, Down, Right, Left}[final - 'a']), 1));
  if (auto k = letter_key(final)) return key_event(used, key_with(*k, p.size() >= 2 ? param(p, 1, 1) : 1));
  return dropped(used);
}

// The keypad in application mode sends ESC O and a letter for its characters.
std::optional<char> keypad_char(char c) {
  if (c >= 'p' && c <= 'y') return static_cast<char>('0' + (c - 'p'));
  switch (c) {
    case 'M': return '\r';
    case 'X': return '=';
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    default: return std::nullopt;
  }
}

// ESC O ... : SS3 keys; the modifier comes as ESC O 2 P or ESC O 1;2 P.
Parsed parse_ss3(std::string_view in) {
  size_t i = 2;
  while (i < in.size() && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) ++i;
  if (i >= in.size()) return kIncomplete;
  char final = in[i];
  size_t used = i + 1;
  std::vector<int> p = split_params(in.substr(2, i - 2));
  int mod = p.size() >= 2 ? param(p, 1, 1) : param(p, 0, 1);
  if (auto k = letter_key(final)) return key_event(used, key_with(*k, mod));
  if (auto c = keypad_char(final)) return key_event(used, ConsoleKey{static_cast<uint8_t>(*c), 0});
  if (final >= 'a' && final <= 'd')  // rxvt Ctrl-arrows
    return key_event(used, key_with(static_cast<TermKey>(std::array{Up, Down, Right, Left}[final - 'a']), 1 + kCtrl));
  return dropped(used);
}

Parsed parse_escape(std::string_view in, bool esc_alone, const DecoderSettings& s) {
  if (in.size() < 2) return kIncomplete;
  char next = in[1];
  if (esc_alone) {
    // Esc waited on its own: only the function-key digits still belong to it.
    if (s.EscDigits && next >= '0' && next <= '9')
      return key_event(2, key_with(next == '0' ? F10 : static_cast<TermKey>(F1 + next - '1'), 1));
    return key_event(1, ConsoleKey{27, 0});
  }
  if (next == '[') return parse_csi(in);
  if (next == 'O' && in.size() >= 3) return parse_ss3(in);
  if (next == 'O') return kIncomplete;
  if (next == kEsc) return key_event(1, ConsoleKey{27, 0});
  if (s.EscDigits && next >= '0' && next <= '9')
    return key_event(2, key_with(next == '0' ? F10 : static_cast<TermKey>(F1 + next - '1'), 1));
  if (uint8_t scan = alt_char_scan(next)) return key_event(2, extended(scan));
  // Alt with any other key is nothing on the PC; a character beyond ASCII
  // after Esc is typed as itself.
  if (static_cast<uint8_t>(next) >= 0x80) return dropped(1);
  return dropped(2);
}

Parsed parse_utf8(std::string_view in) {
  auto lead = static_cast<uint8_t>(in[0]);
  size_t len = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (len == 0) return dropped(1);
  char32_t cp = lead & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < len; ++i) {
    if (i >= in.size()) return kIncomplete;
    auto b = static_cast<uint8_t>(in[i]);
    if ((b & 0xC0) != 0x80) return dropped(i);
    cp = (cp << 6) | (b & 0x3F);
  }
  int ch = Unicode_To_Cp437(cp);
  if (ch < 0) return dropped(len);
  return key_event(len, ConsoleKey{static_cast<uint8_t>(ch), 0});
}

Parsed parse_unit(std::string_view in, bool esc_alone, const DecoderSettings& s) {
  auto b = static_cast<uint8_t>(in[0]);
  if (b == 0x1b) return parse_escape(in, esc_alone, s);
  if (b >= 0x80) return parse_utf8(in);
  if (b == 0x7F) return key_event(1, ConsoleKey{8, 0});  // the Backspace key of terminals
  if (b == 0) return dropped(1);
  return key_event(1, ConsoleKey{b, 0});
}
}  // namespace

KeyDecoder::KeyDecoder(DecoderSettings settings) : settings_(settings) {}

void KeyDecoder::Feed(std::string_view bytes, uint64_t now_ms) {
  Expire(now_ms);
  if (bytes.empty()) return;
  if (pending_.empty()) pending_since_ = now_ms;
  pending_.append(bytes);
  Decode(now_ms);
}

void KeyDecoder::Decode(uint64_t now_ms) {
  while (!pending_.empty()) {
    Parsed p = parse_unit(pending_, esc_alone_, settings_);
    if (p.Used == 0) return;
    if (p.Event) events_.push_back(*p.Event);
    pending_.erase(0, p.Used);
    esc_alone_ = false;
    pending_since_ = now_ms;
  }
}

// How long the unit at the front may wait for the rest of its bytes.
int KeyDecoder::PendingLimitMs() const {
  if (pending_ == "\x1b") return settings_.EscDigits ? settings_.EscDigitsMs : settings_.EscMs;
  if (pending_ == "\x1bO") return settings_.EscMs;
  return settings_.SequenceMs;
}

void KeyDecoder::Expire(uint64_t now_ms) {
  while (!pending_.empty()) {
    uint64_t waited = now_ms - pending_since_;
    if (pending_ == "\x1b" && settings_.EscDigits && waited >= static_cast<uint64_t>(settings_.EscMs))
      esc_alone_ = true;
    if (waited < static_cast<uint64_t>(PendingLimitMs())) return;
    if (pending_ == "\x1b") {
      events_.push_back(InputEvent{InputEvent::KeyEvent, ConsoleKey{27, 0}, {}});
    } else if (pending_ == "\x1bO") {
      events_.push_back(InputEvent{InputEvent::KeyEvent, extended(alt_letter_scan('O')), {}});
    }
    // Any other fragment is dropped whole.
    pending_.clear();
    esc_alone_ = false;
  }
}

int KeyDecoder::MsUntilDeadline(uint64_t now_ms) const {
  if (pending_.empty()) return -1;
  uint64_t limit = static_cast<uint64_t>(PendingLimitMs());
  if (pending_ == "\x1b" && settings_.EscDigits && !esc_alone_) limit = static_cast<uint64_t>(settings_.EscMs);
  uint64_t due = pending_since_ + limit;
  return due <= now_ms ? 0 : static_cast<int>(due - now_ms);
}

InputEvent KeyDecoder::Pop() {
  InputEvent e = events_.front();
  events_.pop_front();
  return e;
}

void KeyDecoder::Clear() {
  pending_.clear();
  esc_alone_ = false;
  events_.clear();
}
