/*
 * Holds the old directory as an open descriptor rather than a path, so fchdir finds it again even
 * if it was renamed meanwhile.
 */
#include "platform/workdir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

WorkIn::WorkIn(const std::string& dir) : back_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  entered_ = back_ >= 0 && chdir(dir.c_str()) == 0;
  if (!entered_) error_ = std::strerror(errno);
}

WorkIn::~WorkIn() {
  if (back_ < 0) return;
  if (entered_ && fchdir(back_) != 0) std::perror("returning to the working directory");
  close(back_);
}
