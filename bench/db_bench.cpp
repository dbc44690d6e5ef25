// The species workload on the table layer, on SQLite and on an in-memory
// yardstick, step by step in one process: load 99,999 species in random
// number order, look up 100,000 random numbers, walk the trade-name index,
// set every species' Selected flag (about half change, moving their
// selection key), delete 10% at random, rebuild all indexes. The engine and
// SQLite end every changing step durably on disk (flush / commit).
//
// Every run starts from empty stores in a fresh directory; the stores take
// turns at going first. Each step's result (count and checksum of the keys
// and records met) must agree between the stores, and after every changing
// step so must the contents of all indexes (walked untimed): otherwise the
// run fails with exit code 1. The table gives min and median per step.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/datafile.h"
#include "stores.h"

namespace {

using bench::Median;
using bench::Min;

struct Step {
  const char* Name;
  Result (Store::*Run)();
  bool Changes;
};

const Step Steps[] = {
    {"load 99,999 species", &Store::Load, true},
    {"look up 100,000 numbers", &Store::Lookup, false},
    {"walk trade-name index", &Store::Walk, false},
    {"update Selected flags", &Store::Update, true},
    {"delete 10% at random", &Store::Delete, true},
    {"rebuild all indexes", &Store::Rebuild, true},
};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];
constexpr int StoreCount = 3;  // engine, sqlite, memory

// ms[step][store] over the runs.
using Times = std::vector<std::vector<double>>;

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/tarvelo_bench_XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::filesystem::current_path(dir_);  // the stores' files are named relative to it
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

bool agree(const char* what, const std::vector<std::unique_ptr<Store>>& stores, const std::vector<Result>& results) {
  bool same = true;
  for (size_t i = 1; i < results.size(); ++i) same = same && results[i] == results[0];
  if (!same) {
    std::fprintf(stderr, "MISMATCH in %s:\n", what);
    for (size_t i = 0; i < results.size(); ++i)
      std::fprintf(stderr, "  %-7s count %lld checksum %016llx\n", stores[i]->Name(), results[i].Count,
                   static_cast<unsigned long long>(results[i].Sum));
  }
  return same;
}

// One run of the whole workload; false when the stores disagreed.
bool run_once(int run, std::vector<Times>& times) {
  ScratchDir dir;
  InitEngine();
  std::vector<std::unique_ptr<Store>> stores;
  stores.push_back(MakeEngineStore());
  stores.push_back(MakeSqliteStore());
  stores.push_back(MakeMemoryStore());
  for (int s = 0; s < StepCount; ++s) {
    std::vector<Result> results(StoreCount);
    for (int k = 0; k < StoreCount; ++k) {
      const int i = (k + run) % StoreCount;
      const auto start = std::chrono::steady_clock::now();
      results[static_cast<size_t>(i)] = ((*stores[static_cast<size_t>(i)]).*Steps[s].Run)();
      const auto end = std::chrono::steady_clock::now();
      times[static_cast<size_t>(s)][static_cast<size_t>(i)].push_back(
          std::chrono::duration<double, std::milli>(end - start).count());
    }
    if (!agree(Steps[s].Name, stores, results)) return false;
    if (!Steps[s].Changes) continue;
    for (size_t i = 0; i < stores.size(); ++i) results[i] = stores[i]->Contents();
    if (!agree((std::string(Steps[s].Name) + ": contents of the indexes").c_str(), stores, results)) return false;
  }
  return true;
}

// The median of the run-by-run ratios a / b.
double median_ratio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size(); ++i) r.push_back(b[i] > 0 ? a[i] / b[i] : 0);
  return Median(r);
}

void print_table(const std::vector<Times>& times, int runs) {
  std::printf("\n%d runs, ms as min / median; ratios are medians of the run-by-run ratios\n\n", runs);
  std::printf("| step | engine | sqlite | memory | engine / sqlite | engine / memory |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  for (int s = 0; s < StepCount; ++s) {
    const auto& t = times[static_cast<size_t>(s)];
    std::printf("| %s |", Steps[s].Name);
    for (int i = 0; i < StoreCount; ++i) std::printf(" %.1f / %.1f |", Min(t[i]), Median(t[i]));
    std::printf(" %.2f | %.1f |\n", median_ratio(t[0], t[1]), median_ratio(t[0], t[2]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::RunsFromArgs(argc, argv);
  if (runs == 0) return 2;
  Work();  // the workload is made before any timing
  std::vector<Times> times(StepCount, Times(StoreCount));
  for (int run = 0; run < runs; ++run) {
    if (!run_once(run, times)) {
      std::fprintf(stderr, "run %d: the stores disagree\n", run + 1);
      return 1;
    }
    std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
  }
  print_table(times, runs);
  return 0;
}
