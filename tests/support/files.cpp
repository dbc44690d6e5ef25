/*
 * Reads and writes whole files in binary mode, so bytes come back as they were written; the
 * directory functions are built on the single-file ones, with file names as map keys.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

void WriteFiles(const std::filesystem::path& dir, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(dir);
  for (const auto& [name, text] : files) WriteFileText(dir / name, text);
}

std::map<std::string, std::string> DirContents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files[e.path().filename().string()] = FileText(e.path());
  return files;
}
