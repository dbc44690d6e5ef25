#pragma once
// Direct screen output into video memory, pop-up windows that save what lies
// below them, ten whole-screen slots, the cursor, and the colour scheme in force.
#include <cstdint>
#include <string>

// Sixteen colours by role, in the order of the colour files.
struct ColourScheme {
  uint8_t PromptFg = 15, PromptBg = 0;
  uint8_t TextFg = 7, TextBg = 0;
  uint8_t HighFg = 0, HighBg = 7;
  uint8_t MessageFg = 0, MessageBg = 7;
  uint8_t EditFg = 0, EditBg = 7;
  uint8_t FieldFg = 15, FieldBg = 0;
  uint8_t ShadowFg = 8;
  uint8_t FrameFg = 15, FrameBg = 0;
  uint8_t BackColour = 0;

  uint8_t& operator[](int i) { return reinterpret_cast<uint8_t*>(this)[i]; }
};
static_assert(sizeof(ColourScheme) == 16);
extern ColourScheme Colours;

extern int Screen_Lines;

uint8_t Text_Attr(uint8_t fg, uint8_t bg);
void Put_Cells(int x, int y, uint8_t attr, const std::string& text);
void Put_Text(int x, int y, uint8_t fg, uint8_t bg, const std::string& text);
void Put_Chars(int x, int y, const std::string& text);
void Put_Centred(int y, uint8_t fg, uint8_t bg, const std::string& text);
void Put_Centred_Between(int x1, int x2, int y, uint8_t fg, uint8_t bg, const std::string& text);
std::string Char_Run(int count, char ch);

void Clear_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg);
void Paint_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg);
void Fill_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, char ch);
void Draw_Frame(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style);
void Frame_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style);
void Draw_Hor_Line(int x1, int x2, int y, uint8_t fg, uint8_t bg, int style);
void Draw_Ver_Line(int x, int y1, int y2, uint8_t fg, uint8_t bg, int style);

// A saved rectangle of cells, row after row.
using CellBuffer = std::string;  // two bytes a cell
void Save_Block(int x1, int y1, int x2, int y2, CellBuffer& buffer);
void Restore_Block(int x1, int y1, int x2, int y2, const CellBuffer& buffer);

void Open_Window(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style);
void Close_Window();
int Window_Count();

// Opens a window for the lifetime of the object; closes it on every way out.
class WindowGuard {
 public:
  WindowGuard(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style) {
    Open_Window(x1, y1, x2, y2, fg, bg, style);
  }
  ~WindowGuard() { Close_Window(); }
  WindowGuard(const WindowGuard&) = delete;
  WindowGuard& operator=(const WindowGuard&) = delete;
};

void Save_Screen(int slot);
void Restore_Screen(int slot);
void Free_Screen(int slot);

void Move_Cursor(int x, int y);
void Place_Cursor(int x, int y);
void Read_Cursor(uint8_t& x, uint8_t& y, uint8_t& start_line, uint8_t& end_line);
void Set_Cursor_Shape(uint8_t start_line, uint8_t end_line);
void Normal_Cursor();
void Hide_Cursor();

void Prompt_Line(int x, int y, uint8_t fg, uint8_t bg, const std::string& text, uint8_t& key);
bool AskYesNo(int row, const std::string& text);
void Beep();

// Start-up state: empty window stack and slots, built-in colours.
void Init_Screen();
