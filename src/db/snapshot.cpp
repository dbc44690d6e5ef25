#include "db/snapshot.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "table/openmark.h"
#include "table/record_file.h"
#include "db/tables.h"
#include "platform/filename.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopyPrefix = "tarvelomindax-lezen.";
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What a signal handler removes: every name the copy can hold, spelled out
// before the copy is made, so that the handler only calls unlink and rmdir.
struct CopyNames {
  std::vector<std::string> Files;
  std::string Dir;
};
CopyNames copy_names;
volatile sig_atomic_t copy_exists = 0;
bool handlers_set = false;
struct sigaction previous[kSignalCount];

void remove_copy_names() {
  for (const std::string& f : copy_names.Files) ::unlink(f.c_str());
  ::rmdir(copy_names.Dir.c_str());
}

// The signal does what it would have done once this handler returns: the
// default action, which ends the process, so the copy goes first; or the
// handler that was there before (the program's own), whose orderly end
// removes the copy as the snapshot closes.
void on_signal(int sig) {
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != sig) continue;
    const bool ends = !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_DFL;
    if (ends && copy_exists) {
      remove_copy_names();
      copy_exists = 0;
    }
    ::sigaction(sig, &previous[i], nullptr);
  }
  ::raise(sig);
}

void arm_signals(const fs::path& dir) {
  copy_names.Dir = dir.string();
  copy_names.Files.clear();
  for (const TableDef& def : WoodTables()) {
    for (const std::string& name : TableFiles(def)) copy_names.Files.push_back((dir / name).string());
    copy_names.Files.push_back((dir / OpenMarkName(def.DataFile)).string());
  }
  copy_exists = 1;
  handlers_set = true;
  struct sigaction handler{};
  handler.sa_handler = on_signal;
  sigemptyset(&handler.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kSignals[i], nullptr, &previous[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &handler, nullptr);
  }
}

void disarm_signals() {
  if (!handlers_set) return;
  handlers_set = false;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  copy_exists = 0;
}

fs::path temporary_root() {
  std::error_code ec;
  fs::path root = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : root;
}

// A copy whose run is gone (killed outright) carries that run's process
// number in its name; copies of other users are left to them.
void remove_stale_copies(const fs::path& root) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kCopyPrefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + std::char_traits<char>::length(kCopyPrefix), nullptr, 10);
    struct stat st;
    if (pid <= 0 || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
      continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

fs::path make_copy_directory(const fs::path& root) {
  std::string name = (root / (kCopyPrefix + std::to_string(::getpid()) + ".XXXXXX")).string();
  if (!::mkdtemp(name.data())) return {};
  return name;
}

// The data files and what their indexes take now: the room a copy needs.
uintmax_t copy_bytes(const std::string& dir) {
  uintmax_t bytes = 0;
  for (const TableDef& def : WoodTables())
    for (const std::string& name : TableFiles(def)) {
      std::error_code ec;
      const uintmax_t size = fs::file_size(Resolve_File_Name((fs::path(dir) / name).string()), ec);
      if (!ec) bytes += size;
    }
  return bytes;
}

std::string no_room(const fs::path& root, uintmax_t needed) {
  return "te weinig ruimte in " + root.string() + " (TMPDIR) voor een kopie van de database (" +
         std::to_string(needed / 1024 + 1) + " kB nodig)";
}

}  // namespace

DatabaseSnapshot::~DatabaseSnapshot() { Close(); }

void DatabaseSnapshot::Close() {
  if (open_) CloseAllTables();
  open_ = false;
  inside_.reset();
  error_.clear();
  if (copy_.empty()) return;
  std::error_code ec;
  fs::remove_all(copy_, ec);
  copy_.clear();
  disarm_signals();
}

bool DatabaseSnapshot::CheckFiles(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error_ = dir + ": geen map";
    return false;
  }
  const std::vector<TableDef>& tables = WoodTables();
  for (const TableDef& def : tables) {
    // Names are matched as the program matches them (HOUTNAAM.DTA from an old disk).
    const std::string source = Resolve_File_Name((fs::path(dir) / def.DataFile).string());
    struct stat st;
    if (::stat(source.c_str(), &st) != 0) {
      if (&def != &tables.front()) continue;  // opened empty, as the program would make it
      error_ = dir + ": geen database (" + def.DataFile + " ontbreekt)";
      return false;
    }
    if (const std::string fault = NotARecordFile(source); !fault.empty()) {
      error_ = source + ": " + fault;
      return false;
    }
  }
  return true;
}

bool DatabaseSnapshot::OpenInPlace(const std::string& dir, IndexCheck when) {
  inside_.emplace(dir);
  if (!inside_->Entered()) {
    error_ = dir + ": " + inside_->Error();
    inside_.reset();
    return false;
  }
  open_ = true;
  try {
    OpenAllTablesReadOnly([] { CloseAllTables(); },
                          when == IndexCheck::AtFirstUse ? IndexFiles::ReadOnlyOnUse : IndexFiles::ReadOnly);
    return true;
  } catch (const TableNeedsChange&) {
    CloseAllTables();
    open_ = false;
    inside_.reset();
    return false;
  }
}

bool DatabaseSnapshot::CopyFiles(const std::string& dir) {
  for (const TableDef& def : WoodTables()) {
    const std::string source = Resolve_File_Name((fs::path(dir) / def.DataFile).string());
    std::error_code ec;
    if (!fs::exists(source, ec)) continue;
    if (fs::copy_file(source, copy_ / def.DataFile, ec)) continue;
    error_ = ec == std::errc::no_space_on_device ? no_room(copy_.parent_path(), copy_bytes(dir))
                                                 : source + ": kan niet worden gekopieerd (" + ec.message() + ")";
    return false;
  }
  return true;
}

bool DatabaseSnapshot::MakeCopy(const std::string& dir) {
  const fs::path root = temporary_root();
  remove_stale_copies(root);
  const uintmax_t needed = copy_bytes(dir);
  struct statvfs room;
  if (::statvfs(root.c_str(), &room) == 0 && uintmax_t{room.f_bavail} * room.f_frsize < needed) {
    error_ = no_room(root, needed);
    return false;
  }
  const fs::path made = make_copy_directory(root);
  if (made.empty()) {
    error_ = root.string() + ": geen tijdelijke map te maken (" + std::error_code(errno, std::generic_category()).message() + ")";
    return false;
  }
  copy_ = made;
  arm_signals(copy_);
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

bool DatabaseSnapshot::Take(const std::string& dir, IndexCheck when) {
  Close();
  if (!CheckFiles(dir)) return false;
  if (OpenInPlace(dir, when)) return true;
  if (!error_.empty()) return false;
  return MakeCopy(dir);
}

bool DatabaseSnapshot::TakeCopy(const std::string& dir) {
  Close();
  return CheckFiles(dir) && MakeCopy(dir);
}
