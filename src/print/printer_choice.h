#pragma once
// "Printer selecteren" (main-menu command 800): the list of printer
// definitions. Enter chooses the highlighted printer, Esc goes back to the
// built-in Epson codes, F3 edits, F4 adds and F5 deletes (without a question).
void ChoosePrinter();
