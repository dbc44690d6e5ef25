#pragma once
// The maintenance screen of one printer definition: number, name, the 17
// control codes byte by byte and the page length, 54 fields in all.

// Edits the printer in the printer table's record buffer. Last_Key tells how
// it ended (Esc: the caller stores nothing).
void EditPrinter();

// The neighbours of field id of the screen: up, down, previous, next.
struct PrinterFieldLinks {
  int Up, Down, Previous, Next, Column, Row;
};
PrinterFieldLinks PrinterFieldLayout(int id);
