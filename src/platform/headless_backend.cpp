#include "platform/headless_backend.h"

void HeadlessBackend::RunChecks() {
  while (!script_.empty() && script_.front().Kind == Step::Inspect) {
    auto check = std::move(script_.front().Check);
    script_.pop_front();
    if (check) check();
  }
}

// Applies the first non-key step; false when the script is empty or a key is next.
bool HeadlessBackend::ApplyFront(int timeout_ms) {
  RunChecks();
  if (script_.empty()) throw ScriptExhausted();
  Step& s = script_.front();
  switch (s.Kind) {
    case Step::KeyPress:
      return false;
    case Step::MouseMove:
      mouse_.X += s.Dx;
      mouse_.Y += s.Dy;
      break;
    case Step::MouseClick:
      mouse_.ClickColumn = s.Column;
      mouse_.ClickRow = s.Row;
      (s.Button == 0 ? mouse_.Left : mouse_.Right) = true;
      auto_release_[s.Button] = true;
      ++presses_[s.Button];
      break;
    case Step::MousePress:
      (s.Button == 0 ? mouse_.Left : mouse_.Right) = true;
      ++presses_[s.Button];
      break;
    case Step::MouseRelease:
      (s.Button == 0 ? mouse_.Left : mouse_.Right) = false;
      break;
    case Step::Wait: {
      int step = std::min(s.Ms, std::max(timeout_ms, 1));
      now_ms_ += static_cast<uint64_t>(step);
      s.Ms -= step;
      if (s.Ms > 0) return true;
      break;
    }
    case Step::Inspect:
      break;
  }
  script_.pop_front();
  return true;
}

// A wait of 0 ms only looks (a print wait between polls of its printer):
// with the script at its end nothing is waited for, so nothing runs out.
void HeadlessBackend::WaitInput(int timeout_ms) {
  RunChecks();
  if (!script_.empty() && script_.front().Kind == Step::KeyPress) return;
  if (timeout_ms <= 0 && script_.empty()) return;
  ApplyFront(timeout_ms);
}

bool HeadlessBackend::KeyWaiting() {
  RunChecks();
  return !script_.empty() && script_.front().Kind == Step::KeyPress;
}

ConsoleKey HeadlessBackend::ReadConsoleKey() {
  RunChecks();
  if (script_.empty() || script_.front().Kind != Step::KeyPress) throw ScriptExhausted();
  ConsoleKey k = script_.front().Key;
  script_.pop_front();
  return k;
}

// Script keys stand for keys typed when the program asks for them, never
// ahead of time, so there is nothing to drop.
void HeadlessBackend::FlushKeys() { ++flushes_; }

MouseState HeadlessBackend::ReadMouse() {
  MouseState m = mouse_;
  for (int b = 0; b < 2; ++b) {
    if (auto_release_[b]) {
      (b == 0 ? mouse_.Left : mouse_.Right) = false;
      auto_release_[b] = false;
    }
  }
  return m;
}

int HeadlessBackend::ButtonPresses(int button) {
  if (button < 0 || button > 1) return 0;
  int n = presses_[button];
  // Reading resets the count, so each press is reported once.
  presses_[button] = 0;
  return n;
}
