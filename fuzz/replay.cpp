// A plain driver for a fuzz target: feeds every file of the directories (or
// the files) given to LLVMFuzzerTestOneInput once, so the corpus and the
// saved crash inputs run in the normal test build with any compiler. A
// crash or a sanitizer report fails the run; so does finding no input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& arg) {
  std::vector<std::filesystem::path> found;
  if (std::filesystem::is_directory(arg)) {
    for (const auto& e : std::filesystem::directory_iterator(arg))
      if (e.is_regular_file()) found.push_back(e.path());
    std::sort(found.begin(), found.end());
  } else if (std::filesystem::is_regular_file(arg)) {
    found.push_back(arg);
  }
  return found;
}
}  // namespace

int main(int argc, char** argv) {
  int fed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& path : inputs_of(argv[i])) {
      std::ifstream in(path, std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::printf("%s (%zu bytes)\n", path.filename().c_str(), bytes.size());
      std::fflush(stdout);
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++fed;
    }
  }
  if (fed == 0) {
    std::fprintf(stderr, "no input found\n");
    return 1;
  }
  std::printf("%d inputs replayed\n", fed);
  return 0;
}
