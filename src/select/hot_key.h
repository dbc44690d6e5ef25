#pragma once
// A hot key registered for the lifetime of the object (the duration of a
// list) and removed again on every way out.
#include <cstdint>
#include <functional>

#include "ui/keyboard.h"

class HotKeyAdded {
 public:
  HotKeyAdded(uint8_t k, std::function<void()> proc) : key_(k) { Add_Hot_Key(k, std::move(proc)); }
  ~HotKeyAdded() { Remove_Hot_Key(key_); }
  HotKeyAdded(const HotKeyAdded&) = delete;
  HotKeyAdded& operator=(const HotKeyAdded&) = delete;

 private:
  uint8_t key_;
};
