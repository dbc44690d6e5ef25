#pragma once
// The mouse driver as the keyboard module knows it, made from xterm mouse
// reports: a pointer in pixels of an 8 x 8 grid per cell that moves by the
// cells the terminal reports, button state and press counts. The wheel moves
// the pointer just far enough for one "moved up" or "moved down" key.
#include <deque>

#include "platform/backend.h"
#include "platform/key_decoder.h"

class TerminalMouse {
 public:
  void Apply(const MouseReport& report);
  // Follows where the terminal's pointer is and which buttons came up, without
  // moves, clicks or wheel steps: for reports the program must not act on.
  void Track(const MouseReport& report);
  // The state for one poll of the key wait. A click that was pressed and
  // released between two polls still shows as pressed once; a waiting wheel
  // step moves the pointer once per placement.
  MouseState Read();
  void Place(int x, int y);
  int Presses(int button);
  // Drops clicks and wheel steps not yet seen.
  void Forget();

 private:
  MouseState pointer_{319, 103, false, false};
  bool held_[2] = {false, false};
  bool latched_[2] = {false, false};
  int presses_[2] = {0, 0};
  int click_col_ = 0, click_row_ = 0;
  int last_col_ = 0;  // 0: no report seen yet
  int last_row_ = 0;
  std::deque<bool> wheel_steps_;  // waiting steps, true for down
  bool wheel_used_ = false;
};
