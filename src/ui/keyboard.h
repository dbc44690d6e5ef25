#pragma once
// Every key the system reads comes from Read_Key: one byte per key, extended
// keys as 128 + scan code, the mouse as 128..133, 0 after a hot key ran.
#include <array>
#include <cstdint>
#include <functional>

namespace key {
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
constexpr uint8_t MouseUp = 128, MouseDown = 129, MouseLeft = 130, MouseRight = 131;
constexpr uint8_t MouseRightButton = 132, MouseLeftButton = 133;
constexpr uint8_t ShiftTab = 143;
constexpr uint8_t F1 = 187, F2 = 188, F3 = 189, F4 = 190, F5 = 191, F6 = 192, F7 = 193, F8 = 194, F9 = 195,
                  F10 = 196;
constexpr uint8_t Home = 199, Up = 200, PgUp = 201, Left = 203, Right = 205, End = 207, Down = 208, PgDn = 209,
                  Ins = 210, Del = 211;
constexpr uint8_t CtrlLeft = 243, CtrlRight = 244, CtrlEnd = 245, CtrlPgDn = 246, CtrlHome = 247, CtrlPgUp = 138;
constexpr uint8_t AltF1 = 232, AltD = 160, AltE = 146;
}  // namespace key

struct HotKeySlot {
  uint8_t Key = 0;
  std::function<void()> Proc;
  bool Active = false;
};
// Screens may read and change the active flags directly.
extern std::array<HotKeySlot, 5> Hot_Keys;

extern uint8_t Last_Key;
// The number of the screen in use; the help window shows the text stored under it.
extern uint16_t Help_Context;

// The cell (1-based) of the click that gave the last mouse button key of
// Read_Key; 0, 0 when that key came otherwise or the driver could not tell.
struct ClickedCell {
  int Column = 0;
  int Row = 0;
  bool Within(int left, int top, int right, int bottom) const {
    return Column >= left && Column <= right && Row >= top && Row <= bottom;
  }
};
extern ClickedCell Mouse_Click;

// Runs the procedure of the active hot key k as Read_Key would; false when none is registered.
bool Run_Hot_Key(uint8_t k);

uint8_t Read_Key();
void Push_Key(uint8_t k);
void Add_Hot_Key(uint8_t k, std::function<void()> proc);
void Remove_Hot_Key(uint8_t k);
void Enable_Hot_Key(uint8_t k, bool active);
void Set_Idle_Proc(std::function<void()> proc);
// Runs the idle procedure (the clock), as a wait other than the key wait must.
void Run_Idle_Proc();

// A key straight from the console: no queue, mouse, hot keys or idle procedure.
uint8_t Read_Console_Key();
// The key code of an extended key's scan code, or 0 when the scan code is ignored.
uint8_t Extended_Key_Code(uint8_t scan);

// Clears every hot key's active flag for its lifetime (help windows, list entry modes).
class HotKeysSuspended {
 public:
  HotKeysSuspended();
  ~HotKeysSuspended();
  HotKeysSuspended(const HotKeysSuspended&) = delete;
  HotKeysSuspended& operator=(const HotKeysSuspended&) = delete;

 private:
  std::array<bool, 5> saved_;
};

// A hot key registered for the lifetime of the object (the duration of a
// list) and removed again on every way out.
class HotKeyAdded {
 public:
  HotKeyAdded(uint8_t k, std::function<void()> proc) : key_(k) { Add_Hot_Key(k, std::move(proc)); }
  ~HotKeyAdded() { Remove_Hot_Key(key_); }
  HotKeyAdded(const HotKeyAdded&) = delete;
  HotKeyAdded& operator=(const HotKeyAdded&) = delete;

 private:
  uint8_t key_;
};

// Start-up state: mouse detection, empty hot keys, no queued key, no idle procedure.
void Init_Keyboard();
