/*
 * Makes a directory with a unique name under the system's temporary directory, enters it when
 * asked, and leaves and removes it at the end.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TempDir::TempDir(const std::string& prefix, bool enter) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  // mkdtemp writes the final name over the X's, so it needs a writable copy with a closing zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a directory like " << pattern;
    return;
  }
  dir_ = name.data();
  if (enter) {
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
}

TempDir::~TempDir() {
  // Empty unless the directory was entered; leaving comes before removing.
  if (!old_dir_.empty()) std::filesystem::current_path(old_dir_);
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}
