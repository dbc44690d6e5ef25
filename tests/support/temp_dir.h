#pragma once
// A fresh, empty directory for one test, removed afterwards. Entered, it is
// the current directory while it lives (the tables name their files
// relative to it) and the old one comes back at the end.
#include <filesystem>
#include <string>

class TempDir {
 public:
  explicit TempDir(const std::string& prefix, bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};
