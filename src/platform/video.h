#pragma once
// The stand-in for the text-mode video adapter: 80 x 25 cells of (character,
// attribute) that the screen module writes and reads directly, and the cursor
// as the BIOS would keep it. A backend shows these on a real or fake terminal.
#include <cstdint>

constexpr int Video_Columns = 80;
constexpr int Video_Rows = 25;

struct Cell {
  uint8_t Ch;
  uint8_t Attr;
};
static_assert(sizeof(Cell) == 2);

// Cell (x, y), 1-based, is Video_Memory[y - 1][x - 1]; byte offset (y-1)*160 + (x-1)*2.
extern Cell Video_Memory[Video_Rows][Video_Columns];

// Cursor position (1-based) and shape in scan lines; a start line above the
// end line (Hide_Cursor gives 14..0) means the cursor is not shown.
struct VideoCursor {
  uint8_t X = 1;
  uint8_t Y = 1;
  uint8_t StartLine = 6;
  uint8_t EndLine = 7;
};
extern VideoCursor Video_Cursor;

inline bool Cursor_Visible() { return Video_Cursor.StartLine <= Video_Cursor.EndLine; }

// Blank screen (spaces in light grey on black), cursor 1,1 normal.
void Reset_Video();
