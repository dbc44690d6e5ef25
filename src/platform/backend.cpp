/*
 * Keeps a pointer to the installed backend, without owning it, and spaces out progress showings.
 */
#include "platform/backend.h"

#include <stdexcept>

namespace {
Backend* current = nullptr;
uint64_t last_progress_ms = 0;
}

Backend& Console() {
  if (!current) throw std::logic_error("no console backend installed");
  return *current;
}

void Set_Backend(Backend* backend) { current = backend; }
bool Has_Backend() { return current != nullptr; }

void Present_Progress(bool now) {
  if (!current) return;
  uint64_t ms = current->NowMs();
  // Skipped calls leave the stamp alone: after 1000, 1039 returns and 1040 shows.
  if (!now && ms - last_progress_ms < Progress_Gap_Ms) return;
  last_progress_ms = ms;
  current->Present();
}
