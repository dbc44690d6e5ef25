/*
 * After each Feed or Expire, empties the decoder into the key queue or the mouse state, the
 * ignoring flag deciding what is kept.
 */
#include "platform/terminal_input.h"

void TerminalInput::Feed(std::string_view bytes, uint64_t now_ms) {
  decoder_.Feed(bytes, now_ms);
  TakeEvents();
}

void TerminalInput::Expire(uint64_t now_ms) {
  decoder_.Expire(now_ms);
  TakeEvents();
}

void TerminalInput::TakeEvents() {
  while (decoder_.HasEvent()) {
    InputEvent e = decoder_.Pop();
    if (ignoring_) {
      // Position and releases are still followed, so the first motion after ignoring ends does not
      // make the pointer jump.
      if (e.Kind == InputEvent::MouseEvent && mouse_on_) mouse_.Track(e.Mouse);
    } else if (e.Kind == InputEvent::KeyEvent) {
      keys_.push_back(e.Key);
    } else if (mouse_on_) {
      mouse_.Apply(e.Mouse);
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
