#include "db/snapshot.h"

#include <cstdlib>
#include <system_error>

#include "table/record_file.h"
#include "db/tables.h"
#include "platform/filename.h"

namespace fs = std::filesystem;

namespace {
fs::path make_temporary_directory() {
  std::error_code ec;
  fs::path pattern = fs::temp_directory_path(ec);
  if (ec) pattern = "/tmp";
  std::string name = (pattern / "tarvelomindax-lezen.XXXXXX").string();
  if (!mkdtemp(name.data())) return {};
  return name;
}
}  // namespace

DatabaseSnapshot::~DatabaseSnapshot() {
  if (open_) CloseAllTables();
  inside_.reset();
  if (!copy_.empty()) {
    std::error_code ec;
    fs::remove_all(copy_, ec);
  }
}

bool DatabaseSnapshot::CopyFiles(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error_ = dir + ": geen map";
    return false;
  }
  const std::vector<TableDef>& tables = WoodTables();
  for (const TableDef& def : tables) {
    // Names are matched as the program matches them (HOUTNAAM.DTA from an old disk).
    const std::string source = Resolve_File_Name((fs::path(dir) / def.DataFile).string());
    if (!fs::exists(source, ec)) {
      if (&def == &tables.front()) {
        error_ = dir + ": geen database (" + def.DataFile + " ontbreekt)";
        return false;
      }
      continue;  // opened empty in the copy, as the program would make it
    }
    if (const std::string fault = Not_A_Record_File(source); !fault.empty()) {
      error_ = source + ": " + fault;
      return false;
    }
    if (!fs::copy_file(source, copy_ / def.DataFile, ec)) {
      error_ = source + ": kan niet worden gelezen (" + ec.message() + ")";
      return false;
    }
  }
  return true;
}

bool DatabaseSnapshot::Take(const std::string& dir) {
  copy_ = make_temporary_directory();
  if (copy_.empty()) {
    error_ = "geen tijdelijke map te maken";
    return false;
  }
  if (!CopyFiles(dir)) return false;
  inside_.emplace(copy_.string());
  if (!inside_->Entered()) {
    error_ = copy_.string() + ": " + inside_->Error();
    return false;
  }
  open_ = true;
  OpenAllTables([] { CloseAllTables(); });
  return true;
}
