#pragma once
// A fresh engine and an empty directory of its own for every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <optional>

#include "engine/datafile.h"
#include "platform/halt.h"
#include "platform/fatal_error.h"
#include "support/temp_dir.h"

// Key i as four digits: keys in numeric order are in text order.
inline std::string K(int i) {
  std::string s = std::to_string(i);
  return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("engine_test");
    dir_ = temp_->Path();
    Reset_Errors();
    InitEngine();
    // A do-nothing exit procedure, so the error record (file name, record) is filled in.
    Error_Exit = [] {};
  }
  void TearDown() override {
    Reset_Errors();
    temp_.reset();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::vector<uint8_t> FileBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  // Runs a step that must end the program; gives the engine error code (0 when it did not end).
  template <class Step>
  static uint16_t FatalCode(Step step) {
    try {
      step();
    } catch (const ProgramHalt&) {
      return EngineError;
    }
    return 0;
  }

  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};
