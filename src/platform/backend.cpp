/*
 * Keeps the one installed backend pointer; Console() throws std::logic_error while there is none.
 */
#include "platform/backend.h"

#include <stdexcept>

namespace {
Backend* current = nullptr;
}

Backend& Console() {
  if (!current) throw std::logic_error("no console backend installed");
  return *current;
}

void Set_Backend(Backend* backend) { current = backend; }
bool Has_Backend() { return current != nullptr; }
