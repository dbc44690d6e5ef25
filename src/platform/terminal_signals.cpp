/*
 * Turns SIGWINCH and SIGTSTP into bytes in a pipe, which Take_Terminal_Signals empties into two
 * flags, so repeated signals merge into one. Install_Terminal_Signals comes first;
 * Remove_Terminal_Signals puts the old handlers back before it closes the pipe.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {
constexpr char kResized = 1, kSuspend = 2;
int signal_pipe[2] = {-1, -1};
struct sigaction old_winch {}, old_tstp {};

void on_terminal_signal(int sig) {
  // write may change errno, which the interrupted code could be about to read.
  int saved = errno;
  if (signal_pipe[1] >= 0) {
    char b = sig == SIGTSTP ? kSuspend : kResized;
    [[maybe_unused]] ssize_t n = write(signal_pipe[1], &b, 1);
  }
  errno = saved;
}

void catch_signal(int sig, struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = on_terminal_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, old);
}
}  // namespace

bool Install_Terminal_Signals() {
  if (pipe(signal_pipe) != 0) return false;
  for (int fd : signal_pipe) {
    // A full pipe must not block the handler, and the draining read must end once the pipe is
    // empty.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  catch_signal(SIGWINCH, &old_winch);
  catch_signal(SIGTSTP, &old_tstp);
  return true;
}

void Remove_Terminal_Signals() {
  sigaction(SIGWINCH, &old_winch, nullptr);
  sigaction(SIGTSTP, &old_tstp, nullptr);
  for (int& fd : signal_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int Terminal_Signal_Fd() { return signal_pipe[0]; }

TerminalSignals Take_Terminal_Signals() {
  TerminalSignals got;
  char buf[64];
  ssize_t n;
  while ((n = read(signal_pipe[0], buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == kResized) got.Resized = true;
      if (buf[i] == kSuspend) got.Suspend = true;
    }
  }
  return got;
}

void Stop_Process() {
  struct sigaction stop {}, mine {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  // raise stops the process only under the default action, so our handler steps aside until the
  // process continues.
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
}
