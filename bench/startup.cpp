// Start-up to the title window, for timing from outside (farm-bench) and from
// inside: runs the whole program on the headless backend in DIR and, the
// moment the title window waits for its key, asks it to stop; it then ends
// through its normal shutdown (as "Stoppen" or a stop signal does), so the
// tables are closed and the next run starts on the same sound database.
// With --drop-species-indexes the three species index files are deleted
// first, so that the start-up window rebuilds them.
//
//   tarvelo_startup DIR [--drop-species-indexes]
//
// Prints the milliseconds from the program's start to the title window. A
// database left with open marks (a run that did not close it) would be
// rebuilt rather than started soundly: refused, exit code 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "shell/program.h"

namespace {

using Clock = std::chrono::steady_clock;

bool title_on_screen() {
  static const char title[] = "TARVELOMINDAXDISKETTE";
  for (const auto& row : Video_Memory) {
    std::string text;
    for (const Cell& c : row) text += static_cast<char>(c.Ch);
    if (text.find(title) != std::string::npos) return true;
  }
  return false;
}

// Notes the time of the first wait for input once the title is on the
// screen, and asks the program to stop there.
class TitleBackend : public HeadlessBackend {
 public:
  // Once stopping, a wait has nothing to wait for: the key loop then runs the stop.
  void WaitInput(int timeout_ms) override {
    StopAtTitle();
    if (!TitleShown) HeadlessBackend::WaitInput(timeout_ms);
  }
  bool KeyWaiting() override {
    StopAtTitle();
    return HeadlessBackend::KeyWaiting();
  }
  std::optional<Clock::time_point> TitleShown;

 private:
  void StopAtTitle() {
    if (TitleShown || !title_on_screen()) return;
    TitleShown = Clock::now();
    Stop_Requested = 1;
  }
};

bool open_marks_left() {
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".opn") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [--drop-species-indexes]\n", argv[0]);
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  if (open_marks_left()) {
    std::fprintf(stderr, "%s holds open marks (*.opn): not closed by its last program, so this start would rebuild\n",
                 argv[1]);
    return 1;
  }
  if (argc > 2 && std::strcmp(argv[2], "--drop-species-indexes") == 0)
    for (const char* f : {"houtnaam.idx", "houtnr.idx", "selectie.idx"}) std::filesystem::remove(f);
  TitleBackend backend;
  Set_Backend(&backend);
  const auto start = Clock::now();
  const int code = ProgramMain({});
  if (!backend.TitleShown) {
    std::fprintf(stderr, "the program ended before its title window\n");
    return 1;
  }
  if (code != 0 || open_marks_left()) {
    std::fprintf(stderr, "the program's shutdown failed (exit code %d)\n", code);
    return 1;
  }
  std::printf("%.1f ms to the title window\n", std::chrono::duration<double, std::milli>(*backend.TitleShown - start).count());
  return 0;
}
