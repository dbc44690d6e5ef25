#pragma once
// The print output channel and the print position. Everything printed goes
// through PrintAt: a text at a column (0 = first) of a line of the page,
// reached with carriage returns, line feeds and spaces; a line above the
// current one starts a new page with the form-feed code. A failed write opens
// a fault window that names its cause (Enter retries, Esc stops the job); Esc
// typed while printing asks whether to stop.
//
// A print job (one sheet, or all sheets of a selection) ends with
// EndPrintJob, which hands the job to a print command and clears PrintAborted.
#include <cstdint>
#include <string>

// The chosen printer: 0 the built-in codes, > 0 a printer definition,
// < 0 the file Uitvoer.prn instead of the printer.
extern int16_t PrinterNumber;
// The line of the page the head stands on (0 at the top), and the number of
// characters sent since the last carriage return (control codes included).
extern int32_t CurrentLine;
extern int32_t CurrentColumn;
// Set when the user stops a job; while set, printing does nothing.
extern bool PrintAborted;

inline constexpr const char* OutputFileName = "Uitvoer.prn";

// Attaches the channel to Uitvoer.prn (negative PrinterNumber) or to the
// printer of the setting, and clears PrintAborted.
void OpenOutput();
// As OpenOutput, but on the printer named as the setting would name it.
void OpenOutputOn(const std::string& printer);
// As OpenOutput with a negative PrinterNumber, but into the named line file.
void OpenLineOutputOn(const std::string& file_name);
void CloseOutput();
// Sends the bytes unchanged; on a fault asks to retry or stop.
void WriteOut(const std::string& bytes);
void PrintAt(int32_t column, int32_t line, const std::string& text);
// A form feed when the head is below the first line, and a carriage return.
void EjectPage();
// Hands the job over (a command must end well, or the fault window asks
// again), or forgets it when it was stopped; PrintAborted := false.
// A slow printer is waited for with the clock going and Esc heard; a stop
// request (SIGTERM, SIGHUP, Ctrl-C) meanwhile stops the job and ends the
// program the way Stoppen does.
void EndPrintJob();
// The cause of the last printer fault, in Dutch ("het apparaat is vol"), or empty.
const std::string& LastPrintFault();

// A new run: the position at the top of the page, the next open of a
// printer file empties it.
void ResetOutput();
