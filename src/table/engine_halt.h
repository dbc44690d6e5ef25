#pragma once
// Commands that work on tables outside the program's screens (the tool, the
// import) must survive a fatal engine error: it is caught here and reported
// instead of ending the process.
#include <functional>
#include <iosfwd>
#include <string>

// Runs work, during which a fatal engine error ends in the program halt: the
// halt is caught and the error printed on err as "where: FILE: record N:
// code C text". Returns whether work ran to its end; afterwards the error
// record is reset and Error_Exit is as before.
bool RunCatchingEngineHalt(const std::string& where, std::ostream& err, const std::function<void()>& work);
