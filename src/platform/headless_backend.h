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
  int frequencyHz;
  int durationMs;
  uint64_t atMs;
};

class HeadlessBackend : public Backend {
 public:
  struct Step {
    enum StepKind { KeyPress, MouseMove, MouseClick, MousePress, MouseRelease, Wait, Inspect } kind;
    ConsoleKey key{};
    int dx = 0, dy = 0;  // MouseMove: pixels
    int button = 0;      // 0 left, 1 right
    int column = 0, row = 0;  // MouseClick, MousePress: the cell clicked, 0 when not told
    int ms = 0;          // Wait
    std::function<void()> check{};
  };

  void AddKey(ConsoleKey k) { script_.push_back(Step{Step::KeyPress, k}); }
  void AddStep(Step s) { script_.push_back(std::move(s)); }
  bool ScriptEmpty() const { return script_.empty(); }
  size_t StepsLeft() const { return script_.size(); }

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  int Presents() const { return presents_; }
  int Flushes() const { return flushes_; }
  void SetMousePresent(bool present) { mousePresent_ = present; }
  // Runs at every Present, for a test to see what reached the "terminal" and when.
  void OnPresent(std::function<void()> hook) { onPresent_ = std::move(hook); }

  void Present() override {
    ++presents_;
    if (onPresent_) onPresent_();
  }
  void WaitInput(int timeoutMs) override;
  bool KeyWaiting() override;
  ConsoleKey ReadConsoleKey() override;
  void FlushKeys() override;

  bool MousePresent() override { return mousePresent_; }
  MouseState ReadMouse() override;
  void PlaceMouse(int x, int y) override {
    mouse_.x = x;
    mouse_.y = y;
  }
  int ButtonPresses(int button) override;

  void Tone(int frequencyHz, int durationMs) override {
    tones_.push_back(ToneRecord{frequencyHz, durationMs, nowMs_});
    nowMs_ += static_cast<uint64_t>(durationMs);
  }
  void Sleep(int ms) override { nowMs_ += static_cast<uint64_t>(ms); }
  uint64_t NowMs() override { return nowMs_; }

 private:
  void run_checks();
  bool apply_front(int timeoutMs);

  std::deque<Step> script_;
  std::vector<ToneRecord> tones_;
  MouseState mouse_{319, 103, false, false};
  bool autoRelease_[2] = {false, false};
  int presses_[2] = {0, 0};
  bool mousePresent_ = true;
  uint64_t nowMs_ = 0;
  int presents_ = 0;
  int flushes_ = 0;
  std::function<void()> onPresent_;
};
