/*
 * Holds the shared screen cells and cursor, and resets them together.
 */
#include "platform/video.h"

Cell Video_Memory[Video_Rows][Video_Columns];
VideoCursor Video_Cursor;

void Reset_Video() {
  for (auto& row : Video_Memory)
    for (auto& c : row) c = Cell{' ', 0x07};
  Video_Cursor = VideoCursor{};
}
