/*
 * Names the text files kept beside the tables and reads one whole, byte for byte.
 */
#include "exchange/side_files.h"

#include <fstream>
#include <sstream>

const std::vector<std::string>& SideFiles() {
  static const std::vector<std::string> names = {RegionsFile, CitesFile};
  return names;
}

std::optional<std::string> ReadSideFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file sets failbit on s, not on in, and so gives an empty text.
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}
