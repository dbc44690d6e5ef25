// Start-up to the title window, for timing from outside (farm-bench) and from
// inside: runs the whole program on the headless backend in DIR and ends it
// the moment the title window waits for its key, before any shutdown work
// (the tables are closed after the timing, so the next run finds a database
// that was closed properly, not one to repair).
// With --drop-species-indexes the three species index files are deleted
// first, so that the start-up window rebuilds them.
//
//   tarvelo_startup DIR [--drop-species-indexes]
//
// Prints the milliseconds from the program's start to the title window.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "shell/frame_hooks.h"
#include "shell/program.h"

namespace {

struct TitleShown {};

bool title_on_screen() {
  static const char title[] = "TARVELOMINDAXDISKETTE";
  for (const auto& row : Video_Memory) {
    std::string text;
    for (const Cell& c : row) text += static_cast<char>(c.ch);
    if (text.find(title) != std::string::npos) return true;
  }
  return false;
}

// Ends the run at the first wait for input once the title is on the screen.
class TitleBackend : public HeadlessBackend {
 public:
  void WaitInput(int timeoutMs) override {
    stop_at_title();
    HeadlessBackend::WaitInput(timeoutMs);
  }
  bool KeyWaiting() override {
    stop_at_title();
    return HeadlessBackend::KeyWaiting();
  }

 private:
  static void stop_at_title() {
    if (title_on_screen()) throw TitleShown{};
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [--drop-species-indexes]\n", argv[0]);
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  if (argc > 2 && std::strcmp(argv[2], "--drop-species-indexes") == 0)
    for (const char* f : {"houtnaam.idx", "houtnr.idx", "selectie.idx"}) std::filesystem::remove(f);
  TitleBackend backend;
  Set_Backend(&backend);
  const auto start = std::chrono::steady_clock::now();
  try {
    Program_Main({});
  } catch (const TitleShown&) {
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.1f ms to the title window\n", std::chrono::duration<double, std::milli>(end - start).count());
    std::fflush(stdout);
    // Untimed, and only the tables: left open, their open marks would make
    // every later run a start after a crash, which rebuilds all indexes.
    for (const auto& close : {Frame_Hooks.CloseTables, Frame_Hooks.ClosePrinters, Frame_Hooks.CloseHelpTable})
      if (close) close();
    std::_Exit(0);
  }
  std::fprintf(stderr, "the program ended before its title window\n");
  return 1;
}
