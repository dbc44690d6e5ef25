#include "platform/headless_backend.h"

void HeadlessBackend::run_checks() {
  while (!script_.empty() && script_.front().kind == Step::Inspect) {
    auto check = std::move(script_.front().check);
    script_.pop_front();
    if (check) check();
  }
}

// Applies the first non-key step; false when the script is empty or a key is next.
bool HeadlessBackend::apply_front(int timeoutMs) {
  run_checks();
  if (script_.empty()) throw ScriptExhausted();
  Step& s = script_.front();
  switch (s.kind) {
    case Step::KeyPress:
      return false;
    case Step::MouseMove:
      mouse_.x += s.dx;
      mouse_.y += s.dy;
      break;
    case Step::MouseClick:
      mouse_.clickColumn = s.column;
      mouse_.clickRow = s.row;
      (s.button == 0 ? mouse_.left : mouse_.right) = true;
      autoRelease_[s.button] = true;
      ++presses_[s.button];
      break;
    case Step::MousePress:
      (s.button == 0 ? mouse_.left : mouse_.right) = true;
      ++presses_[s.button];
      break;
    case Step::MouseRelease:
      (s.button == 0 ? mouse_.left : mouse_.right) = false;
      break;
    case Step::Wait: {
      int step = std::min(s.ms, std::max(timeoutMs, 1));
      nowMs_ += static_cast<uint64_t>(step);
      s.ms -= step;
      if (s.ms > 0) return true;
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
void HeadlessBackend::WaitInput(int timeoutMs) {
  run_checks();
  if (!script_.empty() && script_.front().kind == Step::KeyPress) return;
  if (timeoutMs <= 0 && script_.empty()) return;
  apply_front(timeoutMs);
}

bool HeadlessBackend::KeyWaiting() {
  run_checks();
  return !script_.empty() && script_.front().kind == Step::KeyPress;
}

ConsoleKey HeadlessBackend::ReadConsoleKey() {
  run_checks();
  if (script_.empty() || script_.front().kind != Step::KeyPress) throw ScriptExhausted();
  ConsoleKey k = script_.front().key;
  script_.pop_front();
  return k;
}

// Script keys stand for keys typed when the program asks for them, never
// ahead of time, so there is nothing to drop.
void HeadlessBackend::FlushKeys() { ++flushes_; }

MouseState HeadlessBackend::ReadMouse() {
  MouseState m = mouse_;
  for (int b = 0; b < 2; ++b) {
    if (autoRelease_[b]) {
      (b == 0 ? mouse_.left : mouse_.right) = false;
      autoRelease_[b] = false;
    }
  }
  return m;
}

int HeadlessBackend::ButtonPresses(int button) {
  if (button < 0 || button > 1) return 0;
  int n = presses_[button];
  presses_[button] = 0;
  return n;
}
