#pragma once
// The fatal-error path shared by every subsystem. The file engine and the
// menus record what went wrong and call Error_Exit (the shutdown procedure,
// installed once the tables are open), which shows the error box; then the
// program halts with exit code 0. It lives below the engine and the toolkit,
// which both raise errors through it; only the box itself is the toolkit's
// (ui/errors.h). The codes and their texts: platform/error_codes.h.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/error_codes.h"

extern uint16_t Error_Location;  // 0 none, 1 file engine, 2 menus
extern std::function<void()> Error_Exit;

// The engine's error record; the engine stores EngineError, then calls Engine_Error.
extern uint16_t EngineError;
extern std::string ErrorFileName;
extern int32_t ErrorRecord;
extern bool ErrorRaised;
extern uint16_t MenuError;

[[noreturn]] void Engine_Error(const std::string& file_name, int32_t record);
[[noreturn]] void Menu_Error(uint16_t number);
// A fault of the program itself, found by a run-time check (a number outside
// a table: RunTimeCode::RangeCheck). It takes the engine's path with no file
// named, so the shutdown still closes every file and writes back what the
// caches hold.
[[noreturn]] void Run_Time_Error(uint16_t code);

// Back to the state at start-up (tests run several programs in one process).
void Reset_Errors();
