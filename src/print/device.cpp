#include "print/device.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/filename.h"

extern char** environ;

namespace {

// A write to a command that has gone away must fail with EPIPE, not end the
// program: SIGPIPE is held back for the write and a pending one taken away.
bool write_all(int fd, const std::string& bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const char* p = bytes.data();
  size_t left = bytes.size();
  int error = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (error == EPIPE) {
    const timespec noWait{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error == 0;
}

// A file opened for writing when first needed: created or emptied on the
// first open of the run, appended to afterwards. One that cannot be opened is
// tried again at the next write.
class OutputFile {
 public:
  OutputFile(std::string path, bool firstOpen) : path_(std::move(path)), firstOpen_(firstOpen) { Open(); }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Write(const std::string& bytes) { return Open() && write_all(fd_, bytes); }
  bool Open() {
    if (fd_ < 0) {
      const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (firstOpen_ ? O_TRUNC : O_APPEND);
      fd_ = ::open(path_.c_str(), mode, 0644);
      if (fd_ >= 0) firstOpen_ = false;
    }
    return fd_ >= 0;
  }

 private:
  std::string path_;
  bool firstOpen_;
  int fd_ = -1;
};

// A path: a device or a file, written as the bytes come.
class FileDevice final : public PrintDevice {
 public:
  FileDevice(std::string path, bool firstOpen) : file_(std::move(path), firstOpen) {}
  bool Write(const std::string& bytes) override { return file_.Write(bytes); }
  void PageBreak(const std::string& formFeed) override { file_.Write(formFeed); }
  bool EndJob() override { return true; }
  void DropJob() override {}

 private:
  OutputFile file_;
};

// One process per job; its standard input is the job, its output goes
// nowhere (it would write over the screen). The bytes of the job are kept,
// so that a job whose command failed can be run again as a whole.
class CommandDevice final : public PrintDevice {
 public:
  explicit CommandDevice(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandDevice() override {
    if (!job_.empty() || fd_ >= 0) EndJob();
  }

  bool Write(const std::string& bytes) override {
    if (fd_ < 0 && !Start()) return false;
    if (!write_all(fd_, bytes)) {
      Stop(true);
      return false;
    }
    job_ += bytes;
    return true;
  }
  void PageBreak(const std::string& formFeed) override {
    if (!Write(formFeed)) job_ += formFeed;
  }
  bool EndJob() override {
    if (fd_ < 0 && job_.empty()) return true;
    if (fd_ < 0 && !Start()) return false;
    if (!Stop(false)) return false;
    job_.clear();
    return true;
  }
  void DropJob() override {
    if (fd_ >= 0) Stop(true);
    job_.clear();
  }

 private:
  // Starts the command and gives it what the job holds so far.
  bool Start() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : argv_) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (failed != 0) {
      ::close(ends[1]);
      pid_ = -1;
      return false;
    }
    fd_ = ends[1];
    if (!job_.empty() && !write_all(fd_, job_)) {
      Stop(true);
      return false;
    }
    return true;
  }

  // Closes the command's input and waits for it; true when it ended well.
  bool Stop(bool cancel) {
    ::close(fd_);
    fd_ = -1;
    if (cancel) ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::vector<std::string> argv_;
  std::string job_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Keeps the line under the head; a line feed or a page break writes it out.
class LineFileDevice final : public PrintDevice {
 public:
  LineFileDevice(const std::string& fileName, bool firstOpen) : file_(Resolve_File_Name(fileName), firstOpen) {}
  ~LineFileDevice() override { PageBreak(""); }

  // Taken as a whole or not at all, so that a retry does not place the text twice.
  bool Write(const std::string& bytes) override {
    if (!file_.Open()) return false;
    std::string line = line_, out;
    size_t column = column_;
    for (char c : bytes) {
      if (c == '\r') {
        column = 0;
      } else if (c == '\n') {
        out += line + '\n';
        line.clear();
      } else if (c == ' ') {
        ++column;
      } else if (static_cast<uint8_t>(c) >= 32) {
        if (line.size() <= column) line.resize(column + 1, ' ');
        line[column++] = c;
      }
    }
    if (!out.empty() && !file_.Write(out)) return false;
    line_ = std::move(line);
    column_ = column;
    return true;
  }
  // What stands on the line belongs to the page that ends.
  void PageBreak(const std::string&) override {
    if (!line_.empty()) file_.Write(line_ + '\n');
    line_.clear();
  }
  bool EndJob() override { return true; }
  void DropJob() override {}

 private:
  OutputFile file_;
  std::string line_;
  size_t column_ = 0;
};

}  // namespace

std::unique_ptr<PrintDevice> MakePrinterDevice(const char* setting, bool firstOpen) {
  const std::string value = setting ? setting : "";
  if (value.empty()) return std::make_unique<CommandDevice>(std::vector<std::string>{"lp", "-o", "raw"});
  if (value[0] == '|')
    return std::make_unique<CommandDevice>(std::vector<std::string>{"/bin/sh", "-c", value.substr(1)});
  return std::make_unique<FileDevice>(value, firstOpen);
}

std::unique_ptr<PrintDevice> MakeLineFileDevice(const std::string& fileName, bool firstOpen) {
  return std::make_unique<LineFileDevice>(fileName, firstOpen);
}
