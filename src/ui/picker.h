#pragma once
// The check-list picker: a pop-up list of up to 32 short texts, each with a
// tick box; the ticked items come back as a 32-bit mask (item i is bit i - 1).
#include <bitset>
#include <cstdint>
#include <span>
#include <string>

// Module-wide settings, kept from call to call; Init_Picker sets the defaults.
struct PickerSettings {
  int Column = 0;             // 0: centred; otherwise the left (or right) edge
  bool LeftAnchored = true;   // false: Column gives the right edge
  int Row = 0;                // top row; 0: row 7
  int Lines = 0;              // visible items; 0: 10
  int Width = 0;              // width of the item texts; 0: the longest item + 1
  int FrameStyle = 1;
  char LeftMarker = '\x10';   // drawn left of the current item
  char RightMarker = '\x11';  // drawn right of it
  char Tick = '\xFB';
  bool EscEnds = true;        // whether Esc and the right mouse button end the picker
  bool TickingAllowed = true;
  // End the picker and keep the ticks; by default Backspace, Tab, Enter, F10, Left, Right.
  std::bitset<256> EndKeys;
  // Tick or untick the current item; by default Space.
  std::bitset<256> ToggleKeys;
};
extern PickerSettings Picker_Settings;

constexpr int Max_Pick_Items = 32;

// Shows items[0 .. count - 1], each cut to itemSize characters (and to 80),
// ticked where their bit of mask is set; the cursor starts on item 1. On
// return Last_Key holds the key that ended it, and unless that is Esc the
// mask holds the ticked items and nothing else.
void PickChecks(std::span<const std::string> items, int item_size, uint8_t count, uint32_t& mask);

// Start-up state: the default settings.
void Init_Picker();
