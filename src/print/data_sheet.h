#pragma once
// The data sheet of a species: everything the database holds about the
// species in the species record buffer, printed through PrintAt with the
// codes in force. The sheet places every text itself and breaks its pages
// after line 60; it ends with a page eject, so that the next sheet of a job
// starts on a new page with page number 1.
#include <cstdint>

// Prints the species in the buffer (Species). Reads the link, name, family
// and country tables, whose buffers hold other records afterwards. The caller
// ends the job (EndPrintJob) after the last sheet.
void PrintDataSheet();

// Starts a page: an eject unless it is the first page, the header with the
// number, the trade name and the page number.
void PageHeader(int& page_count);
// A tick at the column of the current line, then a carriage return.
void PrintTick(int32_t column);
