#pragma once
// Text files that a database keeps beside its tables, as they are in the
// source files: the region of every country and the CITES listings. Import
// copies them into the database with the tables (all or nothing, like the
// tables), export writes them back; without one in the sources the import
// leaves the database's own as it is. The tool reads them; the program does not.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* RegionsFile = "regios.csv";
inline constexpr const char* CitesFile = "cites.csv";

const std::vector<std::string>& SideFiles();

// The whole text of a file; nullopt when it cannot be opened or is no
// regular file (a FIFO in its place is not waited on).
std::optional<std::string> ReadSideFile(const std::filesystem::path& file);

// Reads and parses the side file `name` of the database in dir into table
// (a type with bool Parse(std::string_view, std::string& error)). A missing
// file leaves table empty and is no error: older databases have none.
template <class Table>
bool LoadSideTable(const std::filesystem::path& dir, const char* name, std::optional<Table>& table,
                   std::string& error) {
  table.reset();
  const std::optional<std::string> text = ReadSideFile(dir / name);
  if (!text) return true;
  Table t;
  if (!t.Parse(*text, error)) {
    error = (dir / name).string() + ":" + error;
    return false;
  }
  table = std::move(t);
  return true;
}
