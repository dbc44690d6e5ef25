// Writes a source directory of 99,999 species for the import and start-up
// benchmarks: the species blocks of the shipped data/soorten.txt over and over
// under the numbers 1..99999, each trade name made unique by its number; the
// five small tables are copied as they are.
//
//   tarvelo_make_source DATA_DIR DEST_DIR [COUNT]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The species blocks of the file, each without its nummer and handelsnaam lines.
struct Block {
  std::string Name;
  std::string Rest;
};

std::vector<Block> read_blocks(const fs::path& file) {
  std::ifstream in(file);
  std::vector<Block> blocks;
  std::string line;
  Block b;
  auto finish = [&] {
    if (!b.Name.empty()) blocks.push_back(b);
    b = Block{};
  };
  while (std::getline(in, line)) {
    if (line.empty()) {
      finish();
    } else if (line.rfind("handelsnaam: ", 0) == 0) {
      b.Name = line.substr(13);
    } else if (line.rfind("nummer: ", 0) != 0 && line[0] != '#') {
      b.Rest += line + '\n';
    }
  }
  finish();
  return blocks;
}

// The first characters of the name and the number, at most 30 database
// characters: bytes of UTF-8 sequences are not cut apart, and since each
// accented letter is two bytes for one character, 24 bytes always fit.
std::string unique_name(const std::string& name, int number) {
  size_t keep = name.size() < 23 ? name.size() : 23;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + " " + std::to_string(number);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR DEST_DIR [COUNT]\n", argv[0]);
    return 2;
  }
  const fs::path data = argv[1], dest = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 99999;
  std::vector<Block> blocks = read_blocks(data / "soorten.txt");
  if (blocks.empty()) {
    std::fprintf(stderr, "no species in %s\n", (data / "soorten.txt").c_str());
    return 1;
  }
  fs::create_directories(dest);
  for (const char* f : {"namen.csv", "synoniemen.csv", "botanie.csv", "landen.csv", "families.csv"})
    fs::copy_file(data / f, dest / f, fs::copy_options::overwrite_existing);
  std::ofstream out(dest / "soorten.txt", std::ios::binary);
  for (int n = 1; n <= count; ++n) {
    const Block& b = blocks[static_cast<size_t>(n - 1) % blocks.size()];
    if (n > 1) out << '\n';
    out << "nummer: " << n << "\nhandelsnaam: " << unique_name(b.Name, n) << '\n' << b.Rest;
  }
  return out.good() ? 0 : 1;
}
