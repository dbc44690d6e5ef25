#pragma once
// The one small interface between the program and whatever shows the screen
// and delivers keys: the ncursesw terminal in real use, a scripted headless
// backend in tests. The shapes follow what the keyboard and mouse module
// expects of the console and the mouse driver.
#include <cstdint>

// A key as the console delivers it: ch != 0 is an ordinary character; ch == 0
// means an extended key whose scan code is in `scan`.
struct ConsoleKey {
  uint8_t Ch = 0;
  uint8_t Scan = 0;
};

// Mouse driver stand-in: pointer in pixels of an 8 x 8 grid per cell.
struct MouseState {
  int X = 0;
  int Y = 0;
  bool Left = false;
  bool Right = false;
  // The cell (1-based) where the last button press happened, 0 when the
  // driver cannot tell: a click acts on what is under the pointer.
  int ClickColumn = 0;
  int ClickRow = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Show Video_Memory and Video_Cursor; only what changed since the last call goes out.
  virtual void Present() = 0;
  // Wait until input may be available or the timeout passes; never burns a processor.
  virtual void WaitInput(int timeout_ms) = 0;
  virtual bool KeyWaiting() = 0;
  // Only called when KeyWaiting() is true.
  virtual ConsoleKey ReadConsoleKey() = 0;
  // Drop every key waiting.
  virtual void FlushKeys() = 0;

  virtual bool MousePresent() = 0;
  virtual MouseState ReadMouse() = 0;
  virtual void PlaceMouse(int x, int y) = 0;
  // Presses of button 0 (left) or 1 (right) since the last call; resets the count.
  virtual int ButtonPresses(int button) = 0;

  virtual void Tone(int frequency_hz, int duration_ms) = 0;
  virtual void Sleep(int ms) = 0;
  // Milliseconds from an arbitrary start; the headless backend keeps its own time.
  virtual uint64_t NowMs() = 0;
  // Milliseconds until the clock shown to the user has turned to its next second.
  virtual int MsToNextSecond() { return static_cast<int>(1000 - NowMs() % 1000); }
};

// The backend in use. Set once at start (terminal) or by a test (headless).
Backend& Console();
void Set_Backend(Backend* backend);
bool Has_Backend();

// Work that runs long between key waits (a scan with its progress bar) shows
// the screen with this: at once when `now`, otherwise only when the last such
// showing is Progress_Gap_Ms old, so the terminal keeps up without slowing the work.
constexpr int Progress_Gap_Ms = 40;
void Present_Progress(bool now = false);
