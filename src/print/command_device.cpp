#include "print/command_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "print/device_send.h"

extern char** environ;

namespace {

constexpr int kReapStepMs = 10;

// Commands whose job was stopped or given up: they run on by themselves and
// are reaped whenever a print command is next started or let go.
std::vector<pid_t>& let_go() {
  static std::vector<pid_t> pids;
  return pids;
}

void reap_let_go() {
  auto& pids = let_go();
  std::erase_if(pids, [](pid_t pid) {
    int status;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

// The end of a command that did not end well, in words.
std::string exit_cause(int status, bool spooler) {
  if (WIFSIGNALED(status)) return "opdracht afgebroken";
  switch (WEXITSTATUS(status)) {
    case 127: return "geen printeropdracht gevonden";
    case 126: return "opdracht niet uitvoerbaar";
    default: return spooler ? "spooler weigerde de taak" : "opdracht weigerde de taak";
  }
}

// The bytes of the job are kept, so that a job whose command failed can be
// run again as a whole. Its output goes nowhere (it would write over the screen).
class CommandDevice final : public PrintDevice {
 public:
  CommandDevice(std::vector<std::string> argv, bool spooler) : argv_(std::move(argv)), spooler_(spooler) {}
  // Whatever the job holds is handed over; the command is not waited for.
  ~CommandDevice() override { LetGoNow(); }

  Sent Write(const std::string& bytes) override {
    if (!bytes.empty()) offered_ = job_.size();
    job_ += bytes;
    if (pid_ < 0 && !Start()) return Failed();
    return Pump();
  }
  // A form feed the command did not take goes with the job's next run.
  void PageBreak(const std::string& form_feed) override {
    if (Write(form_feed) == Sent::Fault) offered_ = (job_ += form_feed).size();
  }
  Sent EndJob() override {
    if (pid_ < 0 && job_.empty()) return Sent::Done;
    offered_ = job_.size();  // nothing is offered again: a fault keeps the job whole
    if (pid_ < 0 && !Start()) return Sent::Fault;
    if (fd_ >= 0) {
      if (const Sent sent = Pump(); sent != Sent::Done) return sent;
      ::close(fd_);
      fd_ = -1;
    }
    int status = 0;
    if (!WaitForEnd(status)) return Sent::Held;
    pid_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      job_.clear();
      sent_ = offered_ = 0;
      return Sent::Done;
    }
    cause_ = exit_cause(status, spooler_);
    sent_ = 0;
    offered_ = job_.size();
    return Sent::Fault;
  }
  void DropJob() override { LetGoNow(); }

 private:
  // Starts the command; the job so far goes to it from the start.
  bool Start() {
    reap_let_go();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      cause_ = ErrnoCause(errno);
      return false;
    }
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
      cause_ = failed == ENOENT ? "geen printeropdracht gevonden" : "opdracht niet uitvoerbaar";
      return false;
    }
    fd_ = ends[1];
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    sent_ = 0;
    return true;
  }

  // Sends what the command has not taken yet.
  Sent Pump() {
    std::string rest = job_.substr(sent_);
    const size_t before = rest.size();
    int err = 0;
    const Sent sent = SendBytes(fd_, rest, wait_, err);
    sent_ += before - rest.size();
    if (sent != Sent::Fault) return sent;
    cause_ = ErrnoCause(err);
    if (err == EPIPE) cause_ = "opdracht nam niet alles aan";
    // A command that ended early says best why.
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    if (!WaitForEnd(status, 1000)) {
      ::kill(pid_, SIGTERM);
      let_go().push_back(pid_);
    } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      cause_ = exit_cause(status, spooler_);
    }
    pid_ = -1;
    return Failed();
  }

  // The bytes of the failed call are the caller's again.
  Sent Failed() {
    job_.resize(offered_);
    sent_ = 0;
    return Sent::Fault;
  }

  // Waits for the command to end, asking wait_ every tenth of a second; false
  // when the wait was broken off or limitMs passed (it still runs).
  bool WaitForEnd(int& status, int limit_ms = -1) {
    for (int waited = 0;; waited += kReapStepMs) {
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) return true;
      if (r < 0 && errno != EINTR) {
        status = 0;
        return true;  // not ours to wait for any more
      }
      if (limit_ms >= 0 && waited >= limit_ms) return false;
      if (waited > 0 && waited % PrintWaitStepMs == 0 && wait_ && !wait_()) return false;
      ::poll(nullptr, 0, kReapStepMs);
    }
  }

  // Ends the command's input after what it took and lets it run on.
  void LetGoNow() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ >= 0) let_go().push_back(pid_);
    pid_ = -1;
    reap_let_go();
    job_.clear();
    sent_ = offered_ = 0;
  }

  std::vector<std::string> argv_;
  bool spooler_;
  std::string job_;    // every byte of the job so far
  size_t sent_ = 0;    // the bytes of job_ the running command has taken
  size_t offered_ = 0; // job_ before the bytes of the last Write
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrintDevice> MakeCommandDevice(std::vector<std::string> argv, bool spooler) {
  return std::make_unique<CommandDevice>(std::move(argv), spooler);
}
