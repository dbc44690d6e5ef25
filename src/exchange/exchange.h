#pragma once
// Import and export of the wood database as plain source files, one per table
// (the handbook's data as people edit it by hand, see data/README.md).
#include <string>

// No source file may be larger than this: a real handbook's largest is some
// 150 KB, and 99,999 species take some 116 MB. A larger one (a sparse file
// of gigabytes, a device) is refused before anything is read.
inline constexpr unsigned long long MaxSourceBytes = 256ull << 20;

// Builds a complete database (every data and index file of the six wood
// tables) in `dir` from the source files in `src`. Returns 0 on success; on
// any fault prints file, line and message to stderr, writes nothing and
// returns 1.
int ImportDatabase(const std::string& dir, const std::string& src);

// Writes the database in `dir` as source files into `dest`. Returns 0 on
// success, 1 (with a message on stderr) when it cannot.
int ExportDatabase(const std::string& dir, const std::string& dest);
