#pragma once
// The database behind the web pages: opened for reading as the tool's
// reading commands open it (the tables, and the regions and CITES listings
// beside them), and opened again when any of these files has changed
// since (the program saved a species, an import replaced it), so the pages
// show what the program shows. The tables are global state of the engine,
// so the pages work on them one request at a time.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/species.h"
#include "web/answer.h"

class DatabaseSnapshot;

class Handbook {
 public:
  explicit Handbook(std::string dir);
  ~Handbook();
  Handbook(const Handbook&) = delete;
  Handbook& operator=(const Handbook&) = delete;

  // Opens the database now; false, with the reason, when it cannot be read.
  bool Open(std::string& error);
  // Runs work on the open tables while no other request does, after opening
  // the database again when it changed. A database that cannot be read, or
  // a fatal engine error during the work, is answered with status 503; a
  // CliFailure with its page.
  WebAnswer Answer(const std::function<WebAnswer()>& work);
  // A directory for the files a page makes on the way (the PDF).
  std::filesystem::path WorkDirectory() const;
  // The regions and CITES listings kept beside the tables, as last opened.
  const HandbookExtras& Extras() const { return extras_; }

 private:
  struct Stamp {
    std::string File;
    bool Exists;
    uintmax_t Size;
    std::filesystem::file_time_type Time;
    bool operator==(const Stamp&) const = default;
  };
  std::vector<Stamp> Stamps() const;
  bool OpenLocked(std::string& error);
  void Close();

  std::string dir_;
  std::mutex mutex_;
  std::unique_ptr<DatabaseSnapshot> open_;
  HandbookExtras extras_;
  std::vector<Stamp> stamps_;
};
