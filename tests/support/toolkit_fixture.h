#pragma once
// Base fixture for tests of the screen toolkit on the headless console: every
// program-wide variable starts from its initial state (ResetProgramState),
// and keys, typed text and checks are scripted onto the backend for the code
// under test to read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "shell/program_state.h"
#include "support/scenario.h"
#include "ui/dates.h"
#include "ui/errors.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Backend(&backend_);
    ResetProgramState();
  }
  // A script step left over is a key or check the code under test never
  // waited for: the check did not run, so the test proved nothing.
  void TearDown() override {
    EXPECT_TRUE(backend_.ScriptEmpty()) << backend_.StepsLeft() << " script steps were never reached.\nScreen:\n"
                                       << ScreenDump();
    Reset_Errors();
    Reset_Halt();
    Set_Backend(nullptr);
  }

  // Key codes as Read_Key delivers them, the mouse codes included.
  void Keys(std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes) ScriptKey(backend_, c);
  }
  void Key(uint8_t code) { ScriptKey(backend_, code); }
  void Type(const std::string& text) {
    for (char c : text) backend_.AddKey(ConsoleKey{static_cast<uint8_t>(c), 0});
  }
  // A left click that the driver places on cell (column, row).
  void ClickAt(int column, int row) {
    HeadlessBackend::Step s{HeadlessBackend::Step::MouseClick};
    s.Column = column;
    s.Row = row;
    backend_.AddStep(s);
  }
  // Runs when the code under test next waits for input, after the keys before it were read.
  void Check(std::function<void()> check) {
    HeadlessBackend::Step s{HeadlessBackend::Step::Inspect};
    s.Check = std::move(check);
    backend_.AddStep(std::move(s));
  }

  HeadlessBackend backend_;
};
