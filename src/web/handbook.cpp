#include "web/handbook.h"

#include <malloc.h>

#include <sstream>
#include <system_error>

#include "db/snapshot.h"
#include "db/tables.h"
#include "exchange/side_files.h"
#include "platform/filename.h"
#include "table/engine_halt.h"
#include "web/html.h"

namespace fs = std::filesystem;

namespace {

// The one place where the pages open the database, the way the reading
// commands of the tool open it: the files beside the tables first, then the
// tables.
std::unique_ptr<DatabaseSnapshot> open_for_reading(const std::string& dir, HandbookExtras& extras,
                                                   std::string& error) {
  if (!LoadHandbookExtras(dir, extras, error)) return nullptr;
  auto db = std::make_unique<DatabaseSnapshot>();
  if (db->Take(dir)) return db;
  error = db->Error();
  return nullptr;
}

// Every file the pages read: the tables' and the ones beside them.
std::vector<std::string> read_files() {
  std::vector<std::string> files;
  for (const TableDef& def : WoodTables())
    for (const std::string& name : TableFiles(def)) files.push_back(name);
  for (const std::string& name : SideFiles()) files.push_back(name);
  return files;
}

WebAnswer unreadable(const std::string& why) {
  return PageAnswer(503, "Database niet leesbaar",
                    "<h1>De database kan nu niet worden gelezen</h1><p class=\"fout\">" + Html(why) +
                        "</p><p>Probeer het straks opnieuw.</p>");
}

}  // namespace

Handbook::Handbook(std::string dir) : dir_(fs::absolute(dir).string()) {}

Handbook::~Handbook() { Close(); }

std::vector<Handbook::Stamp> Handbook::Stamps() const {
  std::vector<Stamp> stamps;
  for (const std::string& name : read_files()) {
    const std::string file = Resolve_File_Name((fs::path(dir_) / name).string());
    std::error_code ec;
    Stamp s{file, fs::exists(file, ec), 0, {}};
    if (s.Exists) {
      s.Size = fs::file_size(file, ec);
      s.Time = fs::last_write_time(file, ec);
    }
    stamps.push_back(s);
  }
  return stamps;
}

void Handbook::Close() { open_.reset(); }

bool Handbook::OpenLocked(std::string& error) {
  Close();
  // Stamped before the copy: a change made while it is taken opens it once more.
  stamps_ = Stamps();
  std::ostringstream err;
  const bool ran = RunCatchingEngineHalt(dir_, err, [&] { open_ = open_for_reading(dir_, extras_, error); });
  if (!ran) {
    open_.reset();
    error = err.str();
  }
  return open_ != nullptr;
}

bool Handbook::Open(std::string& error) {
  const std::lock_guard lock(mutex_);
  return OpenLocked(error);
}

WebAnswer Handbook::Answer(const std::function<WebAnswer()>& work) {
  const std::lock_guard lock(mutex_);
  std::string error;
  if ((!open_ || stamps_ != Stamps()) && !OpenLocked(error)) return unreadable(error);
  WebAnswer answer;
  std::ostringstream err;
  const bool ran = RunCatchingEngineHalt(dir_, err, [&] {
    try {
      answer = work();
    } catch (const CliFailure& f) {
      answer = FailureAnswer(f);
    }
  });
  // What a wide answer (every species selected) freed goes back to the
  // system, so that the next wide answer of another kind does not come on top.
  malloc_trim(0);
  if (ran) return answer;
  Close();  // opened afresh for the next request
  return unreadable(err.str());
}

// Never the database directory: the tables are mostly read in place, and the
// pages must not write there.
fs::path Handbook::WorkDirectory() const {
  return open_ && !open_->Path().empty() ? open_->Path() : fs::temp_directory_path();
}
