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
  int code = 0;
  int col = 1;
  int row = 1;
  bool release = false;
};

struct InputEvent {
  enum EventKind { KeyEvent, MouseEvent } kind = KeyEvent;
  ConsoleKey key{};
  MouseReport mouse{};
};

struct DecoderSettings {
  // A lone Esc (or Esc O) becomes a key once nothing followed it for this long.
  int escMs = 50;
  // An escape sequence or UTF-8 character still unfinished after this long is dropped.
  int sequenceMs = 500;
  // Esc followed by 1..9 or 0 within escDigitsMs gives F1..F9 or F10, for
  // terminals that keep the function keys for themselves.
  bool escDigits = false;
  int escDigitsMs = 500;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(DecoderSettings settings = {});

  void Feed(std::string_view bytes, uint64_t nowMs);
  // Settles what the passing of time decides: a lone Esc, a stale fragment.
  void Expire(uint64_t nowMs);
  // Milliseconds until Expire can change anything; -1 when nothing is pending.
  int MsUntilDeadline(uint64_t nowMs) const;

  bool HasEvent() const { return !events_.empty(); }
  InputEvent Pop();
  // Drops pending bytes and decoded events.
  void Clear();

  const DecoderSettings& Settings() const { return settings_; }

 private:
  void decode(uint64_t nowMs);
  int pending_limit_ms() const;

  DecoderSettings settings_;
  std::string pending_;
  uint64_t pendingSince_ = 0;
  // The Esc in front waited longer than escMs: what follows is not an Alt key.
  bool escAlone_ = false;
  std::deque<InputEvent> events_;
};
