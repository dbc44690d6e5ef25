/*
 * Runs a piece of work so that a fatal engine error becomes one printed line and a false result.
 */
#include "table/engine_halt.h"

#include <ostream>

#include "platform/error_codes.h"
#include "platform/fatal_error.h"
#include "platform/halt.h"

bool RunCatchingEngineHalt(const std::string& where, std::ostream& err, const std::function<void()>& work) {
  const std::function<void()> previous_exit = Error_Exit;
  bool ok = true;
  try {
    work();
  } catch (const ProgramHalt&) {
    err << where << ": " << ErrorFileName << ": record " << ErrorRecord << ": code " << EngineError << ' '
        << Engine_Error_Text(EngineError) << '\n';
    // Must follow the printing, which still reads the error record cleared here.
    Reset_Errors();
    ok = false;
  }
  Error_Exit = previous_exit;
  return ok;
}
