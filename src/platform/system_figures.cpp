#include "platform/system_figures.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

std::function<SystemFigures()> System_Figures = Measure_System;

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

void measure_disk(SystemFigures& f) {
  struct statvfs s;
  if (statvfs(".", &s) != 0) return;
  f.DiskTotal = static_cast<uint64_t>(s.f_blocks) * s.f_frsize;
  f.DiskFree = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
}

void measure_kernel(SystemFigures& f) {
  struct utsname u;
  if (uname(&u) != 0) return;
  if (std::sscanf(u.release, "%d.%d", &f.KernelMajor, &f.KernelMinor) != 2)
    f.KernelMajor = f.KernelMinor = 0;
}

// A "Name:   value kB" line of a /proc file, in bytes; kUnlimited when absent.
uint64_t proc_kb(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size(), name) != 0) continue;
    std::istringstream fields(line.substr(name.size()));
    uint64_t kb = 0;
    if (fields >> kb) return kb * 1024;
  }
  return kUnlimited;
}

uint64_t file_number(const char* file) {
  std::ifstream in(file);
  uint64_t n = 0;
  if (in >> n) return n;
  return kUnlimited;  // missing, or "max"
}

// What is left below a limit, given what is in use; kUnlimited without a limit.
uint64_t headroom(uint64_t limit, uint64_t used) {
  if (limit == kUnlimited || used == kUnlimited) return kUnlimited;
  return limit > used ? limit - used : 0;
}

uint64_t address_space_headroom() {
  struct rlimit r;
  if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return kUnlimited;
  return headroom(r.rlim_cur, proc_kb("/proc/self/status", "VmSize:"));
}

// The program's memory cgroup, v2 ("0::/path" in /proc/self/cgroup) or v1
// ("N:memory:/path"). Inside a container the cgroup file system often shows
// the program's own group at its root, so the root is tried after the path.
uint64_t cgroup_headroom() {
  struct Kind {
    const char* Tag;
    std::string Mount, Limit, Usage;
  };
  const Kind kinds[] = {{"0::", "/sys/fs/cgroup", "memory.max", "memory.current"},
                        {":memory:", "/sys/fs/cgroup/memory", "memory.limit_in_bytes",
                         "memory.usage_in_bytes"}};
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    for (const Kind& k : kinds) {
      const size_t at = line.find(k.Tag);
      if (at == std::string::npos || (k.Tag[0] == '0' && at != 0)) continue;
      const std::string path = line.substr(at + std::string(k.Tag).size());
      if (path.find("..") != std::string::npos) continue;
      for (const std::string& dir : {k.Mount + (path == "/" ? "" : path), k.Mount}) {
        const uint64_t limit = file_number((dir + "/" + k.Limit).c_str());
        if (limit != kUnlimited) return headroom(limit, file_number((dir + "/" + k.Usage).c_str()));
      }
    }
  }
  return kUnlimited;
}

// The least of: the memory the kernel says can be handed out without swapping,
// what the address-space limit still allows, and what the memory cgroup still allows.
void measure_memory(SystemFigures& f) {
  const uint64_t m =
      std::min({proc_kb("/proc/meminfo", "MemAvailable:"), address_space_headroom(), cgroup_headroom()});
  f.MemoryFree = m == kUnlimited ? 0 : m;
}

}  // namespace

SystemFigures Measure_System() {
  SystemFigures f;
  measure_disk(f);
  measure_kernel(f);
  measure_memory(f);
  return f;
}
