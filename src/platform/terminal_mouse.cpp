#include "platform/terminal_mouse.h"

#include <algorithm>

namespace {
constexpr int kCellPx = 8;
constexpr int kMaxX = 639, kMaxY = 199;
// The key wait sees "moved up" one row above its centre but "moved down"
// only three rows below it.
constexpr int kWheelUpPx = 1 * kCellPx, kWheelDownPx = 3 * kCellPx;
constexpr size_t kMaxWheelSteps = 3;
constexpr int kMotion = 32, kWheel = 64;

// Left is button 0 and right button 1, as the driver counts them; -1 for the middle.
int driver_button(int code) {
  switch (code & 3) {
    case 0: return 0;
    case 2: return 1;
    default: return -1;
  }
}
}  // namespace

void TerminalMouse::Apply(const MouseReport& r) {
  // A press or release is about its own cell: moving the pointer with it
  // would turn a click beside the last reported place into a move.
  const bool button = (r.Code & (kWheel | kMotion)) == 0;
  if (last_col_ != 0 && !button) {
    pointer_.X = std::clamp(pointer_.X + (r.Col - last_col_) * kCellPx, 0, kMaxX);
    pointer_.Y = std::clamp(pointer_.Y + (r.Row - last_row_) * kCellPx, 0, kMaxY);
  }
  last_col_ = r.Col;
  last_row_ = r.Row;

  if (r.Code & kWheel) {
    if (r.Release || (r.Code & 3) > 1) return;  // horizontal wheel
    // A fast spin must not run on long after the wheel stopped.
    if (wheel_steps_.size() < kMaxWheelSteps) wheel_steps_.push_back((r.Code & 1) != 0);
    return;
  }
  if (r.Code & kMotion) return;
  if ((r.Code & 3) == 3) {  // X10 release: no word on which button
    held_[0] = held_[1] = false;
    return;
  }
  int b = driver_button(r.Code);
  if (b < 0) return;
  if (r.Release) {
    held_[b] = false;
  } else {
    held_[b] = true;
    latched_[b] = true;
    ++presses_[b];
    click_col_ = r.Col;
    click_row_ = r.Row;
  }
}

void TerminalMouse::Track(const MouseReport& r) {
  last_col_ = r.Col;
  last_row_ = r.Row;
  if (r.Code & (kWheel | kMotion)) return;
  if ((r.Code & 3) == 3) {
    held_[0] = held_[1] = false;
  } else if (r.Release && driver_button(r.Code) >= 0) {
    held_[driver_button(r.Code)] = false;
  }
}

MouseState TerminalMouse::Read() {
  if (!wheel_steps_.empty() && !wheel_used_) {
    bool down = wheel_steps_.front();
    wheel_steps_.pop_front();
    pointer_.Y = std::clamp(pointer_.Y + (down ? kWheelDownPx : -kWheelUpPx), 0, kMaxY);
    wheel_used_ = true;
  }
  MouseState m = pointer_;
  m.Left = held_[0] || latched_[0];
  m.Right = held_[1] || latched_[1];
  m.ClickColumn = click_col_;
  m.ClickRow = click_row_;
  latched_[0] = latched_[1] = false;
  return m;
}

void TerminalMouse::Place(int x, int y) {
  pointer_.X = std::clamp(x, 0, kMaxX);
  pointer_.Y = std::clamp(y, 0, kMaxY);
  wheel_used_ = false;
}

int TerminalMouse::Presses(int button) {
  if (button < 0 || button > 1) return 0;
  int n = presses_[button];
  presses_[button] = 0;
  return n;
}

void TerminalMouse::Forget() {
  latched_[0] = latched_[1] = false;
  presses_[0] = presses_[1] = 0;
  wheel_steps_.clear();
}
