#pragma once
// A backend without a terminal: input comes from a script, output stays in
// video memory for the test to read, tones are recorded, time is simulated.
// A script that runs out while the program waits for input throws
// ScriptExhausted, so a test fails clearly instead of hanging.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for input") {}
};

struct ToneRecord {
  int FrequencyHz;
  int DurationMs;
  uint64_t AtMs;
};

class HeadlessBackend : public Backend {
 public:
  struct Step {
    enum StepKind { KeyPress, MouseMove, MouseClick, MousePress, MouseRelease, Wait, Inspect } Kind;
    ConsoleKey Key{};
    int Dx = 0, Dy = 0;  // MouseMove: pixels
    int Button = 0;      // 0 left, 1 right
    int Column = 0, Row = 0;  // MouseClick, MousePress: the cell clicked, 0 when not told
    int Ms = 0;          // Wait
    std::function<void()> Check{};
  };

  void AddKey(ConsoleKey k) { script_.push_back(Step{Step::KeyPress, k}); }
  void AddStep(Step s) { script_.push_back(std::move(s)); }
  bool ScriptEmpty() const { return script_.empty(); }
  size_t StepsLeft() const { return script_.size(); }

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  int Presents() const { return presents_; }
  int Flushes() const { return flushes_; }
  void SetMousePresent(bool present) { mouse_present_ = present; }
  // Runs at every Present, for a test to see what reached the "terminal" and when.
  void OnPresent(std::function<void()> hook) { on_present_ = std::move(hook); }

  void Present() override {
    ++presents_;
    if (on_present_) on_present_();
  }
  void WaitInput(int timeout_ms) override;
  bool KeyWaiting() override;
  ConsoleKey ReadConsoleKey() override;
  void FlushKeys() override;

  bool MousePresent() override { return mouse_present_; }
  MouseState ReadMouse() override;
  void PlaceMouse(int x, int y) override {
    mouse_.X = x;
    mouse_.Y = y;
  }
  int ButtonPresses(int button) override;

  void Tone(int frequency_hz, int duration_ms) override {
    tones_.push_back(ToneRecord{frequency_hz, duration_ms, now_ms_});
    now_ms_ += static_cast<uint64_t>(duration_ms);
  }
  void Sleep(int ms) override { now_ms_ += static_cast<uint64_t>(ms); }
  uint64_t NowMs() override { return now_ms_; }

 private:
  void RunChecks();
  bool ApplyFront(int timeout_ms);

  std::deque<Step> script_;
  std::vector<ToneRecord> tones_;
  MouseState mouse_{319, 103, false, false};
  bool auto_release_[2] = {false, false};
  int presses_[2] = {0, 0};
  bool mouse_present_ = true;
  uint64_t now_ms_ = 0;
  int presents_ = 0;
  int flushes_ = 0;
  std::function<void()> on_present_;
};
