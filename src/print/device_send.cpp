/*
 * Pushes bytes to a non-blocking descriptor and puts an errno into Dutch words. SendBytes leaves
 * in pending what was not taken, whichever way it ends. It sets err only on a fault, so the caller
 * starts it at 0.
 */
#include "print/device_send.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

// The fault window cuts a cause off at FaultCauseWidth, 29 characters; the longest text here has
// 27.
std::string ErrnoCause(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "het apparaat is vol";
    case ENXIO:
    case ENODEV: return "printer niet bereikbaar";
    case ENOENT:
    case ENOTDIR: return "printer niet gevonden";
    case EACCES:
    case EPERM:
    case EROFS: return "geen toegang tot de printer";
    case EISDIR: return "printer is een map";
    case EBUSY: return "printer is bezet";
    case EPIPE: return "printer nam niet alles aan";
    case EMFILE:
    case ENFILE: return "te veel open bestanden";
    default: return "schrijffout op de printer";
  }
}

Sent SendBytes(int fd, std::string& pending, const PrintWait& wait, int& err) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  Sent result = Sent::Done;
  size_t done = 0;
  while (done < pending.size()) {
    const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      err = errno;
      result = Sent::Fault;
      break;
    }
    pollfd room{fd, POLLOUT, 0};
    // Only a timeout (0) asks wait; room, an error or a signal leads back to write, which reports
    // what is wrong.
    if (::poll(&room, 1, PrintWaitStepMs) == 0 && wait && !wait()) {
      result = Sent::Held;
      break;
    }
  }
  pending.erase(0, done);
  // The blocked SIGPIPE is still pending here and must be taken before the old mask returns, or it
  // would be delivered then.
  if (err == EPIPE) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return result;
}
