#include "platform/halt.h"

volatile std::sig_atomic_t Stop_Requested = 0;
std::function<void()> Stop_Procedure;

namespace {
bool halting = false;
}  // namespace

void Halt(int exit_code) {
  halting = true;
  throw ProgramHalt{exit_code};
}

bool Halting() { return halting; }
void Reset_Halt() {
  halting = false;
  Stop_Requested = 0;
  Stop_Procedure = nullptr;  // a run that ended by a fatal error leaves its own behind
}

namespace {
void on_stop_signal(int) { Stop_Requested = 1; }
}  // namespace

void Install_Stop_Signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGQUIT, &sa, nullptr);  // Ctrl-\ must not leave a raw terminal and unsaved settings
  // Writing to a terminal that is gone must not kill us before the settings are saved.
  std::signal(SIGPIPE, SIG_IGN);
}

bool Check_Stop_Request() {
  if (!Stop_Requested) return false;
  if (Stop_Procedure) {
    auto proc = Stop_Procedure;
    // The request stays: every wait during the stop answers at once, so an
    // error box raised by a failing disk on the way out closes by itself
    // instead of waiting for a key that no one will press.
    Stop_Procedure = nullptr;
    proc();
    Halt(0);
  }
  return true;
}
