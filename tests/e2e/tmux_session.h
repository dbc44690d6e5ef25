#pragma once
// Drives a full-screen program in a private, detached tmux server at 80 x 25,
// the way a user meets it in a terminal.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

bool TmuxAvailable();

// The size of a file that a pane's output is piped into, once it has stopped
// growing for quietMs; -1 if it still grows after timeoutMs.
intmax_t SettledSize(const std::filesystem::path& file, int quiet_ms = 300, int timeout_ms = 10000);

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Starts `program` in `dir` with a UTF-8 locale and without COLUMNS/LINES;
  // `env` holds extra NAME=value settings. A shell runs the program and stays
  // on after it, so the terminal can be looked at as the program left it.
  // Everything the program writes to the terminal is appended to `output` when given.
  void Start(const std::string& program, const std::filesystem::path& dir, const std::vector<std::string>& env = {},
             const std::filesystem::path& output = {});
  // tmux key names (Enter, Down, F1, ...) or literal text with `literal`.
  void Keys(const std::string& keys, bool literal = false);
  std::string Screen();
  // Polls the screen until it contains `text`; false after timeoutMs.
  bool WaitFor(const std::string& text, int timeout_ms = 5000);
  // Polls the screen until `text` is gone from it; false after timeoutMs.
  bool WaitForGone(const std::string& text, int timeout_ms = 5000);
  // Waits until the program has read every byte typed into its terminal;
  // false when input is still waiting after timeoutMs.
  bool WaitInputRead(int timeout_ms = 5000);
  // The exit status once the program has ended, -1 if it still runs after timeoutMs.
  int WaitExit(int timeout_ms = 5000);
  // The program's process id, 0 when it is not running.
  int ProgramPid();
  // A tmux format for the pane, e.g. "#{mouse_any_flag}".
  std::string Format(const std::string& format);
  void Resize(int columns, int rows);
  // Ends the tmux server: the program's terminal is gone.
  void KillServer();

 private:
  std::string Tmux(std::vector<std::string> args, int* status = nullptr);
  std::string socket_;
  bool alive_ = false;
};


namespace tmux_detail {
inline std::string Run(const std::vector<std::string>& argv, int* status) {
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return text;
}

inline void PauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

inline std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}
}  // namespace tmux_detail

inline bool TmuxAvailable() {
  int status = -1;
  tmux_detail::Run({"tmux", "-V"}, &status);
  return status == 0;
}

inline intmax_t SettledSize(const std::filesystem::path& file, int quiet_ms, int timeout_ms) {
  std::error_code ec;
  auto size = static_cast<intmax_t>(std::filesystem::file_size(file, ec));
  for (int waited = 0; waited < timeout_ms; waited += quiet_ms) {
    tmux_detail::PauseMs(quiet_ms);
    auto now = static_cast<intmax_t>(std::filesystem::file_size(file, ec));
    if (now == size) return size;
    size = now;
  }
  return -1;
}

inline TmuxSession::TmuxSession() {
  static std::atomic<int> counter{0};
  socket_ = "tarvelo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

inline TmuxSession::~TmuxSession() {
  KillServer();
  // tmux 3.3a leaves the socket behind.
  const char* dir = std::getenv("TMUX_TMPDIR");
  std::filesystem::path sock = std::filesystem::path(dir ? dir : "/tmp") / ("tmux-" + std::to_string(getuid())) / socket_;
  std::error_code ec;
  std::filesystem::remove(sock, ec);
}

inline std::string TmuxSession::Tmux(std::vector<std::string> args, int* status) {
  args.insert(args.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
  return tmux_detail::Run(args, status);
}

inline void TmuxSession::Start(const std::string& program, const std::filesystem::path& dir,
                               const std::vector<std::string>& env, const std::filesystem::path& output) {
  std::vector<std::string> cmd = {"env", "-u", "COLUMNS", "-u", "LINES", "LC_ALL=C.UTF-8"};
  cmd.insert(cmd.end(), env.begin(), env.end());
  cmd.insert(cmd.end(), {"sh", "-c", "\"$0\"; echo \"[exit $?]\"; exec sleep 600", program});
  // Draining the pane through pipe-pane keeps tmux from dropping the last
  // output when the program ends quickly.
  std::vector<std::string> args = {"start-server", ";", "set", "-g", "default-size", "80x25", ";", "set", "-g",
                                   "status", "off", ";", "new-session", "-d", "-x", "80", "-y", "25", "-s", "e2e",
                                   "-c", dir.string()};
  args.insert(args.end(), cmd.begin(), cmd.end());
  for (std::string a : {";", "set", "-g", "remain-on-exit", "on", ";", "set", "-g", "remain-on-exit-format", "", ";",
                        "pipe-pane", "-O"})
    args.push_back(a);
  args.push_back(output.empty() ? "exec cat >/dev/null" : "exec cat >>'" + output.string() + "'");
  Tmux(args);
  alive_ = true;
  Tmux({"set", "-g", "window-size", "manual"});
  Resize(80, 25);
}

inline void TmuxSession::Keys(const std::string& keys, bool literal) {
  if (literal) {
    Tmux({"send-keys", "-t", "e2e", "-l", keys});
  } else {
    Tmux({"send-keys", "-t", "e2e", keys});
  }
}

inline std::string TmuxSession::Screen() { return Tmux({"capture-pane", "-p", "-t", "e2e"}); }

inline bool TmuxSession::WaitFor(const std::string& text, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    if (Screen().find(text) != std::string::npos) return true;
    tmux_detail::PauseMs(50);
  }
  return false;
}

inline bool TmuxSession::WaitForGone(const std::string& text, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    if (Screen().find(text) == std::string::npos) return true;
    tmux_detail::PauseMs(50);
  }
  return false;
}

inline bool TmuxSession::WaitInputRead(int timeout_ms) {
  // The bytes in the input queue of the pane's terminal, as its reader sees them.
  const int fd = open(Format("#{pane_tty}").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  bool read = false;
  for (int waited = 0; waited <= timeout_ms && !read; waited += 20) {
    int pending = -1;
    read = ioctl(fd, FIONREAD, &pending) == 0 && pending == 0;
    if (!read) tmux_detail::PauseMs(20);
  }
  close(fd);
  return read;
}

inline std::string TmuxSession::Format(const std::string& format) {
  return tmux_detail::Trim(Tmux({"display-message", "-p", "-t", "e2e", format}));
}

inline int TmuxSession::WaitExit(int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    std::string screen = Screen();
    size_t at = screen.find("[exit ");
    if (at != std::string::npos) return std::atoi(screen.c_str() + at + 6);
    tmux_detail::PauseMs(50);
  }
  return -1;
}

inline int TmuxSession::ProgramPid() {
  std::string shell = Format("#{pane_pid}");
  if (shell.empty()) return 0;
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

inline void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

inline void TmuxSession::KillServer() {
  if (!alive_) return;
  Tmux({"kill-server"});
  alive_ = false;
}