#include "ui/keyboard.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/halt.h"

std::array<HotKeySlot, 5> Hot_Keys;
uint8_t Last_Key = 0;
uint16_t Help_Context = 0;
ClickedCell Mouse_Click;

namespace {
uint8_t queued = 0;
std::function<void()> idle_proc;
bool mouse_present = false;
int mouse_threshold_h = 1;
constexpr int kMouseThresholdV = 1;
// The key wait sleeps in the poll between idle calls instead of spinning:
// the clock on the date line needs a call at each turn of the second, and an
// idle program wakes no more than twice a second.
constexpr int kPollMs = 100;
constexpr int kIdlePollMs = 500;

int idle_wait_ms() { return std::min(kIdlePollMs, Console().MsToNextSecond()); }

HotKeySlot empty_slot() { return HotKeySlot{0, [] {}, false}; }

uint8_t mouse_key() {
  Backend& con = Console();
  MouseState m = con.ReadMouse();
  int c = m.X / 8, r = m.Y / 8;
  uint8_t k = 0;
  if (m.Left != m.Right) Mouse_Click = ClickedCell{m.ClickColumn, m.ClickRow};
  if (m.Left && !m.Right) {
    k = key::MouseLeftButton;
    con.Sleep(200);
    while (con.ButtonPresses(0) > 0) {
    }
  } else if (m.Right && !m.Left) {
    k = key::MouseRightButton;
    con.Sleep(200);
    while (con.ButtonPresses(1) > 0) {
    }
  }
  const uint8_t button = k;
  if (r - 13 > kMouseThresholdV) k = key::MouseDown;
  else if (13 - r > kMouseThresholdV) k = key::MouseUp;
  else if (c - 40 > mouse_threshold_h) k = key::MouseRight;
  else if (40 - c > mouse_threshold_h) k = key::MouseLeft;
  if (k != button) Mouse_Click = ClickedCell{};
  return k;
}

// The program is ending and no key will come: waits are answered with Esc,
// paced so that a loop which ignores Esc cannot spin.
uint8_t stop_answer() {
  Console().Sleep(kPollMs);
  return key::Esc;
}

// False when a stop request answers the wait instead of a key.
bool wait_for_console_key() {
  Backend& con = Console();
  while (!con.KeyWaiting()) {
    if (Check_Stop_Request()) return false;
    con.Present();
    con.WaitInput(kIdlePollMs);
  }
  return true;
}

// Converts console keys until one is not ignored; waits without idle or mouse.
uint8_t console_key_code() {
  for (;;) {
    if (!wait_for_console_key()) return stop_answer();
    ConsoleKey ck = Console().ReadConsoleKey();
    if (ck.Ch != 0) return ck.Ch;
    if (uint8_t k = Extended_Key_Code(ck.Scan)) return k;
  }
}
}  // namespace

uint8_t Extended_Key_Code(uint8_t s) {
  if (s == 15) return 143;
  if ((s >= 16 && s <= 25) || (s >= 30 && s <= 38) || (s >= 44 && s <= 50) || (s >= 59 && s <= 68))
    return static_cast<uint8_t>(s + 128);
  if (s == 71 || s == 72 || s == 73 || s == 75 || s == 77) return static_cast<uint8_t>(s + 128);
  if (s >= 79 && s <= 127) return static_cast<uint8_t>(s + 128);
  // Adding 128 would overflow a byte here, so 6 is added: Ctrl-PgUp, scan code 132, becomes 138.
  // The lowest result, 134, stays clear of the mouse codes 128..133.
  if (s >= 128 && s <= 140) return static_cast<uint8_t>(s + 6);
  return 0;
}

uint8_t Read_Key() {
  if (queued) {
    uint8_t k = queued;
    queued = 0;
    Mouse_Click = ClickedCell{};
    return k;
  }
  Backend& con = Console();
  if (mouse_present) con.PlaceMouse(319, 103);
  uint8_t k = 0;
  for (;;) {
    if (Check_Stop_Request()) return stop_answer();
    if (idle_proc) idle_proc();
    if (mouse_present && (k = mouse_key()) != 0) break;
    if (con.KeyWaiting()) break;
    con.Present();
    con.WaitInput(idle_wait_ms());
  }
  if (k == 0) {
    Mouse_Click = ClickedCell{};
    k = console_key_code();
  }
  return Run_Hot_Key(k) ? 0 : k;
}

bool Run_Hot_Key(uint8_t k) {
  for (auto& slot : Hot_Keys) {
    if (slot.Active && slot.Key == k) {
      auto proc = slot.Proc;  // the procedure may change the table
      if (proc) proc();
      return true;
    }
  }
  return false;
}

uint8_t Read_Console_Key() { return console_key_code(); }

// There is room for one key: a second push before the next read replaces the first, and pushing 0
// empties the queue.
void Push_Key(uint8_t k) { queued = k; }

void Add_Hot_Key(uint8_t k, std::function<void()> proc) {
  for (auto& slot : Hot_Keys) {
    if (slot.Key == 0) {
      slot = HotKeySlot{k, std::move(proc), true};
      return;
    }
  }
}

namespace {
HotKeySlot* find_from_top(uint8_t k) {
  for (int i = 4; i >= 0; --i)
    if (Hot_Keys[i].Key == k) return &Hot_Keys[i];
  return nullptr;
}
}  // namespace

void Remove_Hot_Key(uint8_t k) {
  if (k == 0) return;
  if (HotKeySlot* s = find_from_top(k)) *s = empty_slot();
}

void Enable_Hot_Key(uint8_t k, bool active) {
  if (HotKeySlot* s = find_from_top(k)) s->Active = active;
}

void Set_Idle_Proc(std::function<void()> proc) { idle_proc = std::move(proc); }

void Run_Idle_Proc() {
  if (idle_proc) idle_proc();
}

HotKeysSuspended::HotKeysSuspended() {
  for (int i = 0; i < 5; ++i) {
    saved_[i] = Hot_Keys[i].Active;
    Hot_Keys[i].Active = false;
  }
}

HotKeysSuspended::~HotKeysSuspended() {
  for (int i = 0; i < 5; ++i) Hot_Keys[i].Active = saved_[i];
}

void Init_Keyboard() {
  mouse_present = Has_Backend() && Console().MousePresent();
  mouse_threshold_h = 1;
  for (auto& slot : Hot_Keys) slot = empty_slot();
  queued = 0;
  idle_proc = nullptr;
  Last_Key = 0;
  Mouse_Click = ClickedCell{};
}
