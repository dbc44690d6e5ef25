#pragma once
// A fresh engine and an empty current directory of its own for every test;
// the directory and the working directory of the test program are restored
// afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <optional>
#include <sstream>

#include "cli/check.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/halt.h"
#include "platform/fatal_error.h"
#include "support/temp_dir.h"

inline std::vector<uint8_t> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
inline void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("db_test", true);
    dir_ = temp_->Path();
    Reset_Errors();
    InitEngine();
    Error_Exit = [] {};
  }
  void TearDown() override {
    CloseAllTables();
    Reset_Errors();
    temp_.reset();
  }

  static SpeciesRec MakeSpecies(int32_t number, const std::string& name, bool selected = false) {
    SpeciesRec r;
    std::memset(&r, 0, sizeof r);
    r.Number = number;
    r.TradeName = name;
    r.Selected = selected ? 1 : 0;
    return r;
  }

  // Adds a species through a table whose buffer is `buffer`.
  static void Add(DbTable& t, SpeciesRec& buffer, const SpeciesRec& r) {
    buffer = r;
    TableAdd(t);
  }

  // A copy of the database in a directory of its own; its absolute path.
  std::string Copy(const std::string& name) {
    const std::filesystem::path to = dir_ / name;
    std::filesystem::create_directory(to);
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.is_regular_file()) std::filesystem::copy_file(e.path(), to / e.path().filename());
    return to.string();
  }

  // The check tool's problem lines for the database in dir; its exit code in *code.
  static std::vector<std::string> Problems(const std::string& dir, int* code = nullptr) {
    std::ostringstream out, err;
    const int rc = CheckDatabase(dir, out, err);
    if (code) *code = rc;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};
