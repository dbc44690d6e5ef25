#pragma once
// The outermost frame of the program: whatever way the program ends (its
// return, a Halt, any exception at all), the backend is uninstalled and
// destroyed first, which for the terminal backend restores the terminal, and
// only then is an unexpected end reported.
#include <functional>
#include <iosfwd>
#include <memory>

#include "platform/backend.h"

// Installs the backend, runs the program and returns its exit code; after an
// exception other than the halt, writes it on err and returns 1.
int Run_On_Backend(std::unique_ptr<Backend> backend, const std::function<int()>& program, std::ostream& err);
