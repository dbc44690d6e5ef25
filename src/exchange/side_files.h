#pragma once
// Text files that a database keeps beside its tables, as they are in the
// source files: the region of every country and the CITES listings. Import
// copies them into the database with the tables (all or nothing, like the
// tables), export writes them back; without one in the sources the import
// leaves the database's own as it is. The tool reads them; the program does not.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* RegionsFile = "regios.csv";
inline constexpr const char* CitesFile = "cites.csv";

const std::vector<std::string>& SideFiles();

// The whole text of a file; nullopt when it cannot be opened or is no
// regular file (a FIFO in its place is not waited on).
std::optional<std::string> ReadSideFile(const std::filesystem::path& file);
