#pragma once
// Runs the whole program in-process on the headless backend: a script of
// keys and mouse steps goes in, the screen (video memory) comes out. Each
// scenario runs in a fresh directory of its own, which stands for the
// program's current directory with its database and settings files; the
// printer is the file "printer.prn" there.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless_backend.h"

// A clock that stands still at Tuesday 22 December 2026, 14:05:09.
SystemTime FixedTime();

class Scenario {
 public:
  Scenario();
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Key codes as Read_Key delivers them (ordinary characters, 128 + scan code, ...,
  // the mouse codes too), scripted as by Script_Key.
  Scenario& Keys(std::initializer_list<uint8_t> codes);
  Scenario& Key(uint8_t code) { return Keys({code}); }
  Scenario& Type(const std::string& text);
  Scenario& Wait(int ms);
  Scenario& MouseMove(int dx, int dy);
  Scenario& MouseClick(int button);
  // A click of the left button (0) or right button (1) that the driver places on cell (column, row).
  Scenario& MouseClickAt(int button, int column, int row);
  // Runs when the program next waits for input, after the keys before it were read.
  Scenario& Check(std::function<void()> check);

  // Runs the program with these arguments; the result is its exit code. A
  // script that runs out while the program waits fails the test and gives -1.
  int Run(const std::vector<std::string>& args = {});

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  void CopyIn(const std::filesystem::path& from, const std::string& name = "");
  HeadlessBackend& Backend() { return backend_; }

 private:
  HeadlessBackend backend_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};

// The console key that Read_Key turns into this key code (not for the mouse codes 128..133).
ConsoleKey ConsoleKeyFor(uint8_t code);

// Scripts the step that makes Read_Key deliver this code: a console key, or for
// the mouse codes 128..133 a pointer move past the threshold or a button click.
void ScriptKey(HeadlessBackend& backend, uint8_t code);

// Screen reading, 1-based coordinates.
std::string Row(int y);  // the 80 character bytes of row y
std::string TextAt(int x, int y, int length);
uint8_t CharAt(int x, int y);
uint8_t AttrAt(int x, int y);
bool ScreenContains(const std::string& text);
// The whole screen, one line per row, for failure messages.
std::string ScreenDump();

// The screen as golden text: 25 rows of UTF-8, the cursor, then with
// attributes one letter per cell and a legend of the letters.
std::string GoldenScreen(bool with_attributes = true);
// Compares the screen with tests/golden/<name>.txt. On a mismatch (or when
// the file is missing) the actual screen is written to <name>.actual beside
// it; TARVELO_UPDATE_GOLDEN=1 writes the expected file instead.
void ExpectScreen(const std::string& name, bool with_attributes = true);

// Bytes of a file, for comparing settings files.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path);
