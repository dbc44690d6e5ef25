#pragma once
// The table files are named relative to the current directory, so tools that
// work on a database elsewhere change into its directory for the duration of
// the work and come back afterwards.
#include <string>

class WorkIn {
 public:
  explicit WorkIn(const std::string& dir);
  ~WorkIn();
  WorkIn(const WorkIn&) = delete;
  WorkIn& operator=(const WorkIn&) = delete;
  bool Entered() const { return entered_; }
  // Why the directory could not be entered.
  const std::string& Error() const { return error_; }

 private:
  int back_;
  bool entered_ = false;
  std::string error_;
};
