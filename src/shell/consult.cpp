#include "shell/consult.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "db/tables.h"
#include "platform/filename.h"
#include "print/printers.h"

namespace fs = std::filesystem;

namespace {
// Beside the wood tables the program reads these; a missing one is made
// anew in the copy as the program would make it.
std::vector<std::string> settings_files() {
  return {HelpTableDef().DataFile, PrinterTableDef().DataFile, PrinterChoiceFile, "Kleuren.Def", "MONO.DEF",
          "KLEUR.DEF"};
}

bool database_writable() {
  if (access(".", W_OK) != 0) return false;
  const std::string data = Resolve_File_Name(WoodTables().front().DataFile);
  return access(data.c_str(), F_OK) != 0 || access(data.c_str(), W_OK) == 0;
}

// The lock this program just tried to take answers it; a second probe
// (Database_Held_By_Other) would only ask again, a moment later.
bool held_by_another(const DatabaseLock& lock) { return lock.Status() == DatabaseLock::InUse; }

DatabaseUse use_for(const DatabaseLock& lock, bool maintenance) {
  if (held_by_another(lock)) return maintenance ? DatabaseUse::RefuseInUse : DatabaseUse::ConsultInUse;
  if (!database_writable()) return maintenance ? DatabaseUse::RefuseReadOnly : DatabaseUse::ConsultReadOnly;
  return DatabaseUse::Own;
}
}  // namespace

DatabaseForRun::DatabaseForRun(bool maintenance) : lock_("."), use_(use_for(lock_, maintenance)) {}

bool DatabaseForRun::EnterPrivateCopy() {
  std::error_code ec;
  const fs::path original = fs::current_path(ec);
  if (ec) {
    error_ = "de huidige map is onbekend (" + ec.message() + ")";
    return false;
  }
  copy_.emplace();
  if (!copy_->TakeCopy(original.string())) {
    error_ = copy_->Error();
    copy_.reset();
    return false;
  }
  // The program opens the tables itself, with its own shutdown.
  CloseAllTables();
  for (const std::string& name : settings_files()) {
    const fs::path source = Resolve_File_Name((original / name).string());
    if (!fs::exists(source, ec)) continue;
    if (!fs::copy_file(source, name, fs::copy_options::overwrite_existing, ec)) {
      error_ = source.string() + ": kan niet worden gelezen (" + ec.message() + ")";
      copy_.reset();
      return false;
    }
  }
  // Copies of a read-only handbook are read-only too; the program writes its own.
  for (const fs::directory_entry& entry : fs::directory_iterator(".", ec))
    if (entry.is_regular_file(ec)) fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                                                   fs::perm_options::add, ec);
  return true;
}
