/*
 * Tries the name as spelled, then scans its directory for a case-insensitive match of the last
 * component; the directory part must already be spelled exactly.
 */
#include "platform/filename.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {
bool exists_exact(const std::string& path) {
  // lstat doesn't follow links, so a dangling link counts as existing.
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

std::string Resolve_File_Name(const std::string& name) {
  if (name.empty() || exists_exact(name)) return name;
  auto slash = name.find_last_of('/');
  // "/A.DAT" gives "/", "x/A.DAT" gives "x", and a bare name searches ".".
  std::string dir = slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return name;
  return slash == std::string::npos ? found : name.substr(0, slash + 1) + found;
}

bool File_Name_Exists(const std::string& name) { return exists_exact(Resolve_File_Name(name)); }
