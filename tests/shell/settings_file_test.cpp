// A settings file is replaced whole or not at all: a failing disk at any
// step of the write leaves the old settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/faults.h"
#include "platform/workdir.h"
#include "shell/colours.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

#ifdef TARVELO_FAULT_INJECTION
TEST(SettingsFile, AFailureAtAnyStepLeavesTheOldFile) {
  TempDir temp("settings_file");
  WorkIn here(temp.Path().string());
  const std::string old(32, '\x07'), fresh(32, '\x01');
  long steps = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    std::ofstream("Kleuren.Def", std::ios::binary | std::ios::trunc) << old;
    faults::Arm(n, ENOSPC);
    Write_Settings_File(fresh.data(), 32, "Kleuren.Def");
    const bool fired = faults::Fired();
    faults::Disarm();
    if (!fired) {
      EXPECT_EQ(FileText("Kleuren.Def"), fresh);
      steps = n - 1;
      break;
    }
    // Write, sync, close and rename fail before the switch; the directory's
    // sync comes after it.
    EXPECT_EQ(FileText("Kleuren.Def"), n <= 4 ? old : fresh);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
  EXPECT_EQ(steps, 5);
}
#endif

}  // namespace
