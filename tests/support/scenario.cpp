/*
 * Plays a script of keys, mouse steps, waits and checks against the whole program and reads the
 * result from video memory. The scripting methods only queue steps in the scenario's backend; Run
 * installs that backend, calls ProgramMain and reports steps left over or a script that ran out.
 * The constructor changes state of the whole process (current directory, clock, printer setting)
 * and the destructor resets it, so two scenarios alive at once would disturb each other. The
 * screen readers and the golden comparison look at video memory as it is when they are called, in
 * a check or after the run.
 */
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/video.h"
#include "print/device.h"
#include "shell/program.h"
#include "ui/keyboard.h"

SystemTime FixedTime() {
  SystemTime t;
  t.Year = 2026;
  t.Month = 12;
  t.Day = 22;
  t.Weekday = 2;
  t.Hour = 14;
  t.Minute = 5;
  t.Second = 9;
  return t;
}

namespace {
// The process id keeps test programs that run side by side apart, and the counter separates
// several scenarios within one test: the first ends in ".0", the second in ".1".
std::filesystem::path fresh_dir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::path(TARVELO_BINARY_DIR) / "scenarios";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scenario";
  // Names of parameterised tests contain slashes, which would make nested directories:
  // "Cases/SizedFigures" becomes "Cases_SizedFigures".
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = base / (name + "." + std::to_string(getpid()) + "." + std::to_string(counter++));
  // A failed scenario keeps its directory and process ids are used again, so old files may be in
  // the way.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

// old_dir_ is read in the initialiser list, before the body changes the current directory.
Scenario::Scenario() : dir_(fresh_dir()), old_dir_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir_);
  Set_Clock_Source(FixedTime);
  // What the program prints goes into a file of the scenario, never to the
  // spooler of the machine that runs the tests.
  setenv(PrinterSetting, (dir_ / "printer.prn").c_str(), 1);
}

Scenario::~Scenario() {
  // The backend is a member of this object, so the program must let go of it before it is
  // destroyed.
  Set_Backend(nullptr);
  Set_Clock_Source({});
  unsetenv(PrinterSetting);
  std::filesystem::current_path(old_dir_);
  // A failed scenario leaves its directory behind for a look at the files.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_);
}

ConsoleKey ConsoleKeyFor(uint8_t code) {
  if (code < 128) return ConsoleKey{code, 0};
  // The mouse codes come from the mouse, never from the console.
  if (code <= 133) ADD_FAILURE() << "key code " << int(code) << " is a mouse code: script MouseMove or MouseClick";
  if (code == 143) return ConsoleKey{0, 15};
  // Scan codes from 128 on cannot be written as 128 + scan code in one byte, so 128 to 136 have
  // the key codes 134 to 142: 134 - 6 = 128.
  if (code >= 134 && code <= 142) return ConsoleKey{0, static_cast<uint8_t>(code - 6)};
  // The other codes are 128 + scan code: 200 gives 72.
  return ConsoleKey{0, static_cast<uint8_t>(code - 128)};
}

void ScriptKey(HeadlessBackend& backend, uint8_t code) {
  using Step = HeadlessBackend::Step;
  // Read_Key puts the pointer back in its rest place each time, so one move of
  // this size from there crosses the threshold in that direction.
  Step s{Step::MouseMove};
  // A move changes one axis only, so it cannot count as a move in the other direction too.
  switch (code) {
    case key::MouseUp: s.Dy = -8; break;
    case key::MouseDown: s.Dy = 17; break;
    case key::MouseLeft: s.Dx = -8; break;
    case key::MouseRight: s.Dx = 17; break;
    case key::MouseLeftButton:
    case key::MouseRightButton:
      s.Kind = Step::MouseClick;
      s.Button = code == key::MouseLeftButton ? 0 : 1;
      break;
    default: backend.AddKey(ConsoleKeyFor(code)); return;
  }
  backend.AddStep(s);
}

Scenario& Scenario::Keys(std::initializer_list<uint8_t> codes) {
  for (uint8_t c : codes) ScriptKey(backend_, c);
  return *this;
}

Scenario& Scenario::Type(const std::string& text) {
  // Each byte goes in as a character, also from 128 on, where Keys would take it for a key code.
  for (char c : text) backend_.AddKey(ConsoleKey{static_cast<uint8_t>(c), 0});
  return *this;
}

Scenario& Scenario::Wait(int ms) {
  HeadlessBackend::Step s{HeadlessBackend::Step::Wait};
  s.Ms = ms;
  backend_.AddStep(s);
  return *this;
}

Scenario& Scenario::MouseMove(int dx, int dy) {
  HeadlessBackend::Step s{HeadlessBackend::Step::MouseMove};
  s.Dx = dx;
  s.Dy = dy;
  backend_.AddStep(s);
  return *this;
}

Scenario& Scenario::MouseClick(int button) {
  HeadlessBackend::Step s{HeadlessBackend::Step::MouseClick};
  s.Button = button;
  backend_.AddStep(s);
  return *this;
}

Scenario& Scenario::MouseClickAt(int button, int column, int row) {
  HeadlessBackend::Step s{HeadlessBackend::Step::MouseClick};
  s.Button = button;
  s.Column = column;
  s.Row = row;
  backend_.AddStep(s);
  return *this;
}

Scenario& Scenario::Check(std::function<void()> check) {
  HeadlessBackend::Step s{HeadlessBackend::Step::Inspect};
  // Kept until the step is reached in Run, so what the function captures by reference must live
  // that long.
  s.Check = std::move(check);
  backend_.AddStep(std::move(s));
  return *this;
}

int Scenario::Run(const std::vector<std::string>& args) {
  Set_Backend(&backend_);
  try {
    int code = ProgramMain(args);
    // Steps left over mean that the program ended earlier than the script expects; the exit code
    // is still returned.
    EXPECT_TRUE(backend_.ScriptEmpty()) << backend_.StepsLeft() << " script steps were never reached.\nScreen:\n"
                                         << ScreenDump();
    return code;
  } catch (const ScriptExhausted& e) {
    // The exception leaves ProgramMain when it waits with no steps left, so a script that is too
    // short fails instead of hanging.
    ADD_FAILURE() << e.what() << "\nScreen:\n" << ScreenDump();
    return -1;
  }
}

void Scenario::CopyIn(const std::filesystem::path& from, const std::string& name) {
  std::filesystem::copy_file(from, dir_ / (name.empty() ? from.filename().string() : name),
                             std::filesystem::copy_options::overwrite_existing);
}

std::string Row(int y) {
  std::string s;
  // Rows count from 1 for the caller and from 0 in Video_Memory; the bytes are in code page 437.
  for (int x = 0; x < Video_Columns; ++x) s += static_cast<char>(Video_Memory[y - 1][x].Ch);
  return s;
}

// Text past the right edge is cut off: from column 78 of 80, a length of 10 gives three
// characters.
std::string TextAt(int x, int y, int length) { return Row(y).substr(x - 1, length); }
uint8_t CharAt(int x, int y) { return Video_Memory[y - 1][x - 1].Ch; }
uint8_t AttrAt(int x, int y) { return Video_Memory[y - 1][x - 1].Attr; }

bool ScreenContains(const std::string& text) {
  // Searches row by row, so a text that runs on to the next row is not found.
  for (int y = 1; y <= Video_Rows; ++y)
    if (Row(y).find(text) != std::string::npos) return true;
  return false;
}

std::string ScreenDump() {
  std::string out;
  for (int y = 1; y <= Video_Rows; ++y) {
    std::string r = Row(y);
    for (char& c : r) {
      auto u = static_cast<uint8_t>(c);
      // Keeps the dump plain ASCII with one character per cell; shade character 176 gets a sign of
      // its own, to tell background from frames and other signs.
      if (u < 32 || u >= 127) c = u == 176 ? ':' : '#';
    }
    out += r + "\n";
  }
  return out;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string GoldenScreen(bool with_attributes) {
  std::string out;
  for (int y = 1; y <= Video_Rows; ++y) out += Cp437_To_Utf8(Row(y)) + "\n";
  out += "cursor " + std::to_string(Video_Cursor.X) + "," + std::to_string(Video_Cursor.Y) +
         (Cursor_Visible() ? " shown" : " hidden") + "\n";
  if (!with_attributes) return out;
  std::string letters;  // letter i stands for attrs[i]
  std::vector<uint8_t> attrs;
  std::string grid;
  for (int y = 1; y <= Video_Rows; ++y) {
    for (int x = 1; x <= Video_Columns; ++x) {
      uint8_t a = AttrAt(x, y);
      // Letters are given in order of first appearance, so the top left cell is always a.
      size_t i = 0;
      while (i < attrs.size() && attrs[i] != a) ++i;
      if (i == attrs.size()) attrs.push_back(a);
      // The 27th attribute (i = 26) gets A; from i = 52 on the capitals start again.
      grid += static_cast<char>(i < 26 ? 'a' + i : 'A' + (i - 26) % 26);
    }
    grid += "\n";
  }
  out += "attributes";
  static const char* hex = "0123456789ABCDEF";
  for (size_t i = 0; i < attrs.size(); ++i) {
    out += " ";
    out += static_cast<char>(i < 26 ? 'a' + i : 'A' + (i - 26) % 26);
    out += "=";
    // High half first: attribute 31 is written as 1F.
    out += hex[attrs[i] >> 4];
    out += hex[attrs[i] & 15];
  }
  return out + "\n" + grid;
}

void ExpectScreen(const std::string& name, bool with_attributes) {
  auto dir = std::filesystem::path(TARVELO_SOURCE_DIR) / "tests" / "golden";
  auto expected_path = dir / (name + ".txt");
  auto actual_path = dir / (name + ".actual");
  std::string actual = GoldenScreen(with_attributes);
  const char* update = std::getenv("TARVELO_UPDATE_GOLDEN");
  // Only the value 1 updates; the test then passes without comparing anything.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(dir);
    std::ofstream(expected_path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(expected_path, std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading through the buffer iterators leaves the state of the stream alone, so in is false only
  // when the file could not be opened. A missing file thus differs even from an empty screen text.
  if (in && expected == actual) {
    // Removes what an earlier mismatch left behind.
    std::filesystem::remove(actual_path);
    return;
  }
  std::ofstream(actual_path, std::ios::binary) << actual;
  ADD_FAILURE() << "screen differs from " << expected_path << " (actual written to " << actual_path << ")\n"
                << actual;
}
