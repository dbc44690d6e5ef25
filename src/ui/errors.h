#pragma once
// Fatal errors of the file engine and of the menus end the program through
// one path: record what went wrong, call Error_Exit (the shutdown procedure,
// once the tables are open), then halt with exit code 0.
#include <cstdint>
#include <functional>
#include <string>

extern uint16_t Error_Location;  // 0 none, 1 file engine, 2 menus
extern std::function<void()> Error_Exit;

// The engine's error record; the engine stores EngineError, then calls Engine_Error.
extern uint16_t EngineError;
extern std::string ErrorFileName;
extern int32_t ErrorRecord;
extern bool ErrorRaised;
extern uint16_t MenuError;

[[noreturn]] void Engine_Error(const std::string& fileName, int32_t record);
[[noreturn]] void Menu_Error(uint16_t number);

// The three composed lines of the box (for the box and its tests).
struct ErrorLines {
  std::string line1, line2, line3;
};
ErrorLines Compose_Error_Lines();
std::string Engine_Error_Text(uint16_t code);
std::string Menu_Error_Text(uint16_t number);

// First step of Shut_Down: shows the box and waits for a key when an error is pending.
void Show_Error_Box();

// Back to the state at start-up (tests run several programs in one process).
void Reset_Errors();
