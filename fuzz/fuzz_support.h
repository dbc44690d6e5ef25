#pragma once
// What the fuzz targets share: a directory of their own for the files they
// write, and a run of engine work in which a fatal error (the expected answer
// to a damaged file) ends the work, not the fuzzer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/datafile.h"
#include "platform/fatal_error.h"
#include "platform/halt.h"

inline const std::filesystem::path& FuzzDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tarvelo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline std::string FuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = (FuzzDir() / name).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

// Runs work with a fresh engine; a fatal engine error ends it. The shutdown
// procedure `close` runs first, as the program's would.
inline void FuzzEngineRun(const std::function<void()>& work, const std::function<void()>& close) {
  Reset_Errors();
  InitEngine();
  Error_Exit = close;
  try {
    work();
  } catch (const ProgramHalt&) {
  }
  Reset_Errors();
  Reset_Halt();
}
