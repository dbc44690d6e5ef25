#pragma once
// The three stores of the benchmark. Each is made in the current directory
// (a fresh one for every run) and holds no species until its Load.
#include <memory>

#include "workload.h"

// The table layer on its data and index files.
std::unique_ptr<Store> MakeEngineStore();
// SQLite as one program would use it: exclusive locking, the same page
// memory as the engine, a commit where the engine flushes.
std::unique_ptr<Store> MakeSqliteStore();
// The yardstick: a vector of records with std::multimap indexes, nothing on disk.
std::unique_ptr<Store> MakeMemoryStore();
