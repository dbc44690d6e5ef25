#pragma once
// The input side of the terminal backend without the terminal: bytes in,
// console keys and mouse driver state out, at times the caller hands in.
#include <deque>
#include <string_view>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/terminal_mouse.h"

class TerminalInput {
 public:
  TerminalInput(DecoderSettings settings, bool mouse) : decoder_(settings), mouse_on_(mouse) {}

  void Feed(std::string_view bytes, uint64_t now_ms);
  void Expire(uint64_t now_ms);
  // How long a wait for input may last before a pending Esc must be settled; -1: no limit.
  int MsUntilDeadline(uint64_t now_ms) const { return decoder_.MsUntilDeadline(now_ms); }

  bool KeyWaiting() const { return !keys_.empty(); }
  // The next key; {0, 0} (ignored by the key wait) when there is none.
  ConsoleKey PopKey();
  // Drops waiting keys, unfinished sequences and unseen clicks.
  void Flush();
  // While the window is too small to show the screen, keys and mouse actions
  // would act blind: they are dropped (those still waiting too) until it is off.
  void SetIgnoring(bool ignore);

  bool MouseOn() const { return mouse_on_; }
  TerminalMouse& Mouse() { return mouse_; }

 private:
  void TakeEvents();

  KeyDecoder decoder_;
  TerminalMouse mouse_;
  std::deque<ConsoleKey> keys_;
  bool mouse_on_;
  bool ignoring_ = false;
};
