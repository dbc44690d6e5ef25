/*
 * Each catch only records an exit code or a text, so every ending shares one teardown path.
 */
#include "platform/run_on_backend.h"

#include <exception>
#include <ostream>
#include <string>

#include "platform/halt.h"

int Run_On_Backend(std::unique_ptr<Backend> backend, const std::function<int()>& program, std::ostream& err) {
  Set_Backend(backend.get());
  int code = 1;
  std::string fault;
  try {
    code = program();
  } catch (const ProgramHalt& halt) {
    code = halt.ExitCode;
  } catch (const std::exception& e) {
    fault = e.what();
  } catch (...) {
    fault = "unknown exception";
  }
  // Uninstalled before it is destroyed, so the installed pointer never outlives the backend.
  Set_Backend(nullptr);
  backend.reset();
  if (!fault.empty()) err << "tarvelomindax: program fault: " << fault << '\n';
  return code;
}
