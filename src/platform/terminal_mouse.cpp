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
  const bool button = (r.code & (kWheel | kMotion)) == 0;
  if (lastCol_ != 0 && !button) {
    pointer_.x = std::clamp(pointer_.x + (r.col - lastCol_) * kCellPx, 0, kMaxX);
    pointer_.y = std::clamp(pointer_.y + (r.row - lastRow_) * kCellPx, 0, kMaxY);
  }
  lastCol_ = r.col;
  lastRow_ = r.row;

  if (r.code & kWheel) {
    if (r.release || (r.code & 3) > 1) return;  // horizontal wheel
    // A fast spin must not run on long after the wheel stopped.
    if (wheelSteps_.size() < kMaxWheelSteps) wheelSteps_.push_back((r.code & 1) != 0);
    return;
  }
  if (r.code & kMotion) return;
  if ((r.code & 3) == 3) {  // X10 release: no word on which button
    held_[0] = held_[1] = false;
    return;
  }
  int b = driver_button(r.code);
  if (b < 0) return;
  if (r.release) {
    held_[b] = false;
  } else {
    held_[b] = true;
    latched_[b] = true;
    ++presses_[b];
    clickCol_ = r.col;
    clickRow_ = r.row;
  }
}

void TerminalMouse::Track(const MouseReport& r) {
  lastCol_ = r.col;
  lastRow_ = r.row;
  if (r.code & (kWheel | kMotion)) return;
  if ((r.code & 3) == 3) {
    held_[0] = held_[1] = false;
  } else if (r.release && driver_button(r.code) >= 0) {
    held_[driver_button(r.code)] = false;
  }
}

MouseState TerminalMouse::Read() {
  if (!wheelSteps_.empty() && !wheelUsed_) {
    bool down = wheelSteps_.front();
    wheelSteps_.pop_front();
    pointer_.y = std::clamp(pointer_.y + (down ? kWheelDownPx : -kWheelUpPx), 0, kMaxY);
    wheelUsed_ = true;
  }
  MouseState m = pointer_;
  m.left = held_[0] || latched_[0];
  m.right = held_[1] || latched_[1];
  m.clickColumn = clickCol_;
  m.clickRow = clickRow_;
  latched_[0] = latched_[1] = false;
  return m;
}

void TerminalMouse::Place(int x, int y) {
  pointer_.x = std::clamp(x, 0, kMaxX);
  pointer_.y = std::clamp(y, 0, kMaxY);
  wheelUsed_ = false;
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
  wheelSteps_.clear();
}
