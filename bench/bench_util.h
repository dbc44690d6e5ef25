#pragma once
// What the benchmark programs share: SQLite calls that throw on failure,
// the figures of several runs, and the --runs option.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline void Sql(sqlite3* db, const char* text) {
  char* error = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(std::string(text) + ": " + message);
  }
}

class Statement {
 public:
  Statement(sqlite3* db, const char* text) {
    if (sqlite3_prepare_v2(db, text, -1, &s_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* operator*() const { return s_; }
  bool Row() {
    const int rc = sqlite3_step(s_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error("sqlite step");
    return rc == SQLITE_ROW;
  }
  // Runs a statement that returns no rows, then makes it ready for the next.
  void Run() {
    if (Row()) throw std::runtime_error("sqlite: unexpected row");
    sqlite3_reset(s_);
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

inline double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "--runs N" (default 5); anything else prints the usage and gives 0.
inline int RunsFromArgs(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N]   (default 5)\n", argv[0]);
      return 0;
    }
  }
  return runs;
}

}  // namespace bench
