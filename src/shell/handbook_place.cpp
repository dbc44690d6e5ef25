/*
 * Decides which directory holds the handbook for this run, and makes the user's own one on first
 * use. ReadHandbookEnvironment gathers the settings, and HandbookDirectory tries them in a fixed
 * order: the directory named by TARVELOMINDAX_DATA, the current directory if it holds a database,
 * then the user's data directory. Only when that last one has no database yet are the installed
 * sources imported into it, under the database lock. An empty result means failure, with the
 * reason written to the error stream.
 */
#include "shell/handbook_place.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "db/tables.h"
#include "exchange/exchange.h"
#include "platform/dblock.h"
#include "platform/filename.h"

namespace fs = std::filesystem;

#ifndef TARVELO_INSTALLED_DATA
#define TARVELO_INSTALLED_DATA "/usr/share/tarvelomindax"
#endif

namespace {
const char* const kSchemes[] = {"MONO.DEF", "KLEUR.DEF"};
// A source file every installed handbook has.
const char* const kSpeciesSource = "soorten.txt";
constexpr int kLockTries = 100;
constexpr auto kLockPause = std::chrono::milliseconds(100);

// An unset variable reads as empty, so the tests further on treat unset and empty alike.
std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string installed_beside_program() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Two levels up from the program: /opt/x/bin/prog gives /opt/x/share/tarvelomindax.
  return (program.parent_path().parent_path() / "share" / "tarvelomindax").string();
}

bool holds_sources(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / kSpeciesSource, ec);
}

// The user's data directory as the XDG base directories define it: a
// relative XDG_DATA_HOME is to be ignored.
std::string user_data_home(const HandbookEnvironment& env) {
  if (!env.XdgDataHome.empty() && env.XdgDataHome.front() == '/') return env.XdgDataHome;
  if (env.Home.empty()) return {};
  return (fs::path(env.Home) / ".local" / "share").string();
}

bool make_directory(const std::string& dir, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false when the directory already exists, so the error code and
  // a second look decide instead of its result.
  if (ec || !fs::is_directory(dir, ec)) {
    err << "tarvelomindax: de map " << dir << " kan niet worden gemaakt"
        << (ec ? " (" + ec.message() + ")" : std::string()) << ".\n";
    return false;
  }
  return true;
}

// Two first starts at once: the second waits until the first has imported.
bool lock_for_import(const std::string& dir, std::optional<DatabaseLock>& lock) {
  // Waits about ten seconds at most, 100 tries with 100 ms after each. Only InUse is waited out;
  // any other status ends the wait and leaves the lock object with the caller, who holds it until
  // the import is over.
  for (int i = 0; i < kLockTries; ++i) {
    lock.emplace(dir);
    if (lock->Status() != DatabaseLock::InUse) return true;
    lock.reset();
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

bool copy_schemes(const std::string& from, const std::string& to, std::ostream& err) {
  for (const char* scheme : kSchemes) {
    const fs::path target = Resolve_File_Name((fs::path(to) / scheme).string());
    std::error_code ec;
    // A scheme already present is kept, so the user's own version is not overwritten.
    if (fs::exists(target, ec)) continue;
    fs::copy_file(fs::path(from) / scheme, target, ec);
    if (ec) {
      err << "tarvelomindax: " << target.string() << " kan niet worden gemaakt (" << ec.message() << ").\n";
      return false;
    }
  }
  return true;
}

bool make_user_handbook(const std::string& dir, const std::string& installed, std::ostream& err) {
  if (!holds_sources(installed)) {
    err << "tarvelomindax: geen handboek gevonden. Het geïnstalleerde handboek ontbreekt"
        << (installed.empty() ? std::string() : " (" + installed + ")")
        << ";\nzet TARVELOMINDAX_DATA op de map van een database, of start het programma in die map.\n";
    return false;
  }
  if (!make_directory(dir, err)) return false;
  std::optional<DatabaseLock> lock;
  if (!lock_for_import(dir, lock)) {
    err << "tarvelomindax: " << dir << " is in gebruik bij een ander programma; probeer het straks opnieuw.\n";
    return false;
  }
  // Looked at again under the lock: another first start may have finished its import since
  // HandbookDirectory found no database here.
  if (!HoldsDatabase(dir)) {
    err << "tarvelomindax: uw eigen handboek wordt gemaakt in " << dir << " (uit " << installed << ").\n";
    if (ImportDatabase(dir, installed) != 0) return false;
  }
  return copy_schemes(installed, dir, err);
}
}  // namespace

HandbookEnvironment ReadHandbookEnvironment() {
  HandbookEnvironment env;
  env.Data = env_text("TARVELOMINDAX_DATA");
  env.XdgDataHome = env_text("XDG_DATA_HOME");
  env.Home = env_text("HOME");
  env.Installed = installed_beside_program();
  // The built-in path is taken unchecked here; make_user_handbook tests it for sources before
  // using it.
  if (!holds_sources(env.Installed)) env.Installed = TARVELO_INSTALLED_DATA;
  return env;
}

bool HoldsDatabase(const std::string& dir) {
  const std::string name = Resolve_File_Name((fs::path(dir) / WoodTables().front().DataFile).string());
  std::error_code ec;
  return fs::is_regular_file(name, ec);
}

std::string HandbookDirectory(const HandbookEnvironment& env, std::ostream& err) {
  // A directory named explicitly is created when missing but gets no import, so it may come back
  // without a database.
  if (!env.Data.empty()) return make_directory(env.Data, err) ? env.Data : std::string();
  if (HoldsDatabase(".")) return ".";
  const std::string home = user_data_home(env);
  if (home.empty()) {
    err << "tarvelomindax: geen map voor uw handboek: HOME en XDG_DATA_HOME zijn niet gezet;\n"
           "zet TARVELOMINDAX_DATA op de map van een database.\n";
    return {};
  }
  const std::string dir = (fs::path(home) / "tarvelomindax").string();
  if (HoldsDatabase(dir)) return dir;
  return make_user_handbook(dir, env.Installed, err) ? dir : std::string();
}
