#include "platform/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/colours_term.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/terminal_input.h"
#include "platform/terminal_probe.h"
#include "platform/terminal_render.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"
#include "platform/video.h"

namespace {
// After a bell at 1000 ms, a tone at 1099 stays silent and one at 1100 rings again.
constexpr int kBellGapMs = 100;
// Any-motion tracking (1003, which includes button tracking) in SGR encoding (1006).
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// ncursesw needs a UTF-8 character type to show the glyphs; a session without
// a locale (LANG unset) still gets them on the UTF-8 terminals of today.
void choose_character_type() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void write_all(int fd, const char* s, size_t left) {
  while (left > 0) {
    ssize_t n = write(fd, s, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s += n;
    left -= static_cast<size_t>(n);
  }
}

void write_all(int fd, const char* s) { write_all(fd, s, std::strlen(s)); }

// Asks the kernel, because LINES and COLS keep the old size until apply_resize runs. A failed call
// or a size of zero counts as large enough.
bool window_too_small() {
  winsize ws{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
         (ws.ws_row < Video_Rows || ws.ws_col < Video_Columns);
}

class TerminalBackend : public Backend {
 public:
  TerminalBackend(SCREEN* screen, DecoderSettings settings, bool mouse);
  ~TerminalBackend() override;

  void Present() override;
  void WaitInput(int timeout_ms) override;
  bool KeyWaiting() override;
  ConsoleKey ReadConsoleKey() override;
  void FlushKeys() override;

  bool MousePresent() override { return input_.MouseOn(); }
  MouseState ReadMouse() override;
  void PlaceMouse(int x, int y) override { input_.Mouse().Place(x, y); }
  int ButtonPresses(int button) override;

  void Tone(int frequency_hz, int duration_ms) override;
  void Sleep(int ms) override;
  uint64_t NowMs() override;
  int MsToNextSecond() override;

 private:
  void Pump(int timeout_ms);
  void TakeSignals();
  void Suspend();
  void ReadInput();
  void MarkGone();
  void ApplyResize();
  void ShowTooSmall();
  void Send(const std::string& bytes);

  SCREEN* screen_;
  TerminalInput input_;
  ScreenDamage damage_;
  TerminalRenderer renderer_;
  bool gone_ = false;
  bool resize_pending_ = false;
  bool too_small_ = false;
  bool rang_ = false;
  uint64_t last_bell_ms_ = 0;
};

TerminalBackend::TerminalBackend(SCREEN* screen, DecoderSettings settings, bool mouse)
    : screen_(screen), input_(settings, mouse), renderer_(Terminfo_Codes()) {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);  // finish every update even while keys are waiting
  scrollok(stdscr, FALSE);
  erase();
  refresh();
  if (input_.MouseOn()) write_all(STDOUT_FILENO, kMouseOn);
  ApplyResize();
}

TerminalBackend::~TerminalBackend() {
  if (!gone_) {
    Send(renderer_.Restore());
    if (input_.MouseOn()) write_all(STDOUT_FILENO, kMouseOff);
  }
  endwin();
  delscreen(screen_);
  Remove_Terminal_Signals();
}

void TerminalBackend::MarkGone() {
  gone_ = true;
  // Nobody can answer any more: end the way "Stoppen" does, and let every
  // later wait end the stop procedure at once.
  Stop_Requested = 1;
}

void TerminalBackend::ReadInput() {
  char buf[4096];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    input_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    MarkGone();
  }
}

// Waits up to timeoutMs for input (or a resize) and decodes what came.
void TerminalBackend::Pump(int timeout_ms) {
  if (gone_) {
    Stop_Requested = 1;
    if (timeout_ms > 0) poll(nullptr, 0, timeout_ms);
    return;
  }
  int wait = timeout_ms;
  int due = input_.MsUntilDeadline(NowMs());
  if (due >= 0 && due < wait) wait = due;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {Terminal_Signal_Fd(), POLLIN, 0}};
  int ready = poll(fds, 2, wait);
  if (ready > 0) {
    // A resize first: keys that came with it must meet the new size.
    if (fds[1].revents & POLLIN) TakeSignals();
    if (fds[0].revents & POLLIN) {
      ReadInput();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      MarkGone();
    }
  }
  input_.Expire(NowMs());
}

void TerminalBackend::TakeSignals() {
  TerminalSignals got = Take_Terminal_Signals();
  if (got.Resized) {
    resize_pending_ = true;
    // The screen follows at the next Present; input stops now. It starts
    // again only once the screen is shown again (apply_resize).
    if (window_too_small()) input_.SetIgnoring(true);
  }
  if (got.Suspend) Suspend();
}

// Ctrl-Z: give the shell its terminal back (mouse reporting off), stop, and
// on return take the terminal again and draw everything anew.
void TerminalBackend::Suspend() {
  Send(renderer_.Restore());
  if (input_.MouseOn()) write_all(STDOUT_FILENO, kMouseOff);
  endwin();
  Stop_Process();
  refresh();
  if (input_.MouseOn()) write_all(STDOUT_FILENO, kMouseOn);
  resize_pending_ = true;
}

void TerminalBackend::WaitInput(int timeout_ms) {
  if (input_.KeyWaiting()) return;
  Pump(timeout_ms);
}

bool TerminalBackend::KeyWaiting() {
  if (!input_.KeyWaiting()) Pump(0);
  return input_.KeyWaiting();
}

ConsoleKey TerminalBackend::ReadConsoleKey() {
  if (!input_.KeyWaiting()) Pump(0);
  return input_.PopKey();
}

void TerminalBackend::FlushKeys() {
  Pump(0);
  if (!gone_) tcflush(STDIN_FILENO, TCIFLUSH);
  input_.Flush();
}

MouseState TerminalBackend::ReadMouse() {
  Pump(0);
  return input_.Mouse().Read();
}

int TerminalBackend::ButtonPresses(int button) {
  Pump(0);
  return input_.Mouse().Presses(button);
}

void TerminalBackend::Tone(int, int) {
  if (gone_) return;
  uint64_t now = NowMs();
  if (rang_ && now - last_bell_ms_ < kBellGapMs) return;
  rang_ = true;
  last_bell_ms_ = now;
  beep();
}

void TerminalBackend::Sleep(int ms) {
  if (ms > 0) poll(nullptr, 0, ms);
}

uint64_t TerminalBackend::NowMs() {
  using namespace std::chrono;
  // The steady clock keeps Esc deadlines and the bell gap right when the system time is changed.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The clock on the screen shows the system's time of day, not the steady clock.
int TerminalBackend::MsToNextSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // A little past the turn, so the clock read on waking shows the new second.
  return static_cast<int>(1000 - now.tv_nsec / 1000000) + 2;
}

void TerminalBackend::ApplyResize() {
  resize_pending_ = false;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resize_term(ws.ws_row, ws.ws_col);
  erase();
  clearok(curscr, TRUE);
  refresh();
  damage_.Invalidate();
  renderer_.Forget();
  too_small_ = LINES < Video_Rows || COLS < Video_Columns;
  input_.SetIgnoring(too_small_);
  if (too_small_) ShowTooSmall();
}

void TerminalBackend::ShowTooSmall() {
  std::string msg = Too_Small_Message(COLS, LINES);
  if (static_cast<int>(msg.size()) > COLS) msg.resize(static_cast<size_t>(COLS));
  erase();
  mvaddstr(LINES / 2, (COLS - static_cast<int>(msg.size())) / 2, msg.c_str());
  curs_set(0);
  clearok(curscr, TRUE);  // what ncurses believes is on the terminal is not
  refresh();
  renderer_.Forget();
}

void TerminalBackend::Send(const std::string& bytes) {
  if (!bytes.empty()) write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

// One update leaves as one write: a terminal (or tmux) never shows half of it.
void TerminalBackend::Present() {
  if (gone_) return;
  if (resize_pending_) ApplyResize();
  if (too_small_) return;
  Send(renderer_.Update(damage_.Collect(Video_Memory)));
}
}  // namespace

std::unique_ptr<Backend> Make_Terminal_Backend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("tarvelomindax: standard input and output must be a terminal\n", stderr);
    return nullptr;
  }
  choose_character_type();
  if (!Terminal_Described()) return nullptr;
  if (!Install_Terminal_Signals()) return nullptr;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    Remove_Terminal_Signals();
    return nullptr;
  }
  DecoderSettings settings;
  const char* digits = std::getenv("TARVELO_ESC_DIGITS");
  settings.EscDigits = digits != nullptr && std::strcmp(digits, "1") == 0;
  // Only terminals that describe a mouse get mouse reporting (not the Linux console).
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  bool mouse = kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && *kmous != '\0';
  return std::make_unique<TerminalBackend>(screen, settings, mouse);
}
