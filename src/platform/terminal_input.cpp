#include "platform/terminal_input.h"

void TerminalInput::Feed(std::string_view bytes, uint64_t nowMs) {
  decoder_.Feed(bytes, nowMs);
  take_events();
}

void TerminalInput::Expire(uint64_t nowMs) {
  decoder_.Expire(nowMs);
  take_events();
}

void TerminalInput::take_events() {
  while (decoder_.HasEvent()) {
    InputEvent e = decoder_.Pop();
    if (ignoring_) {
      if (e.kind == InputEvent::MouseEvent && mouseOn_) mouse_.Track(e.mouse);
    } else if (e.kind == InputEvent::KeyEvent) {
      keys_.push_back(e.key);
    } else if (mouseOn_) {
      mouse_.Apply(e.mouse);
    }
  }
}

ConsoleKey TerminalInput::PopKey() {
  if (keys_.empty()) return ConsoleKey{};
  ConsoleKey k = keys_.front();
  keys_.pop_front();
  return k;
}

void TerminalInput::Flush() {
  decoder_.Clear();
  keys_.clear();
  mouse_.Forget();
}

void TerminalInput::SetIgnoring(bool ignore) {
  if (ignore && !ignoring_) {
    keys_.clear();
    mouse_.Forget();
  }
  ignoring_ = ignore;
}
