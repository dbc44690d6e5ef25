#pragma once
// Turns the bytes a terminal sends (xterm, tmux/screen, the Linux console)
// into the keys a PC console delivers: an ordinary character, or 0 with the
// scan code of an extended key. Mouse reports (xterm SGR and X10 encodings)
// come out as events of their own. Time is handed in by the caller, so the
// decoder is tested byte by byte without a clock.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/backend.h"

// One xterm mouse report: code is the button byte (low two bits the button,
// +4/+8/+16 modifiers, +32 motion, +64 wheel), col and row are 1-based cells.
struct MouseReport {
  int Code = 0;
  int Col = 1;
  int Row = 1;
  bool Release = false;
};

struct InputEvent {
  enum EventKind { KeyEvent, MouseEvent } Kind = KeyEvent;
  ConsoleKey Key{};
  MouseReport Mouse{};
};

struct DecoderSettings {
  // A lone Esc (or Esc O) becomes a key once nothing followed it for this long.
  int EscMs = 50;
  // An escape sequence or UTF-8 character still unfinished after this long is dropped.
  int SequenceMs = 500;
  // Esc followed by 1..9 or 0 within escDigitsMs gives F1..F9 or F10, for
  // terminals that keep the function keys for themselves.
  bool EscDigits = false;
  int EscDigitsMs = 500;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(DecoderSettings settings = {});

  void Feed(std::string_view bytes, uint64_t now_ms);
  // Settles what the passing of time decides: a lone Esc, a stale fragment.
  void Expire(uint64_t now_ms);
  // Milliseconds until Expire can change anything; -1 when nothing is pending.
  int MsUntilDeadline(uint64_t now_ms) const;

  bool HasEvent() const { return !events_.empty(); }
  InputEvent Pop();
  // Drops pending bytes and decoded events.
  void Clear();

  const DecoderSettings& Settings() const { return settings_; }

 private:
  void Decode(uint64_t now_ms);
  int PendingLimitMs() const;

  DecoderSettings settings_;
  std::string pending_;
  uint64_t pending_since_ = 0;
  // The Esc in front waited longer than escMs: what follows is not an Alt key.
  bool esc_alone_ = false;
  std::deque<InputEvent> events_;
};
