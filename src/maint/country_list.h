#pragma once
// The country-list editor: the growth areas of the species in the buffer
// (page 1 of the entry form, column 0), or of a criteria set put there by
// the characteristics screen (column 40). Lines on rows 7..11 at column + 2.
#include <cstdint>

// Five entries of CountryNames from top (1-based), which is first moved so
// that the last five stay in view and then kept at least 1.
void ShowCountryList(int count, int& top, int column);

// F4 adds a country from the list of all countries, F6 removes the
// highlighted one after a question, Up and Down move and scroll. Ends with
// Last_Key one of Backspace, Tab, Enter, Esc, F10, Left, Right, and
// Species.GrowthAreas then holds the edited list (whatever key ended it).
void EditCountryList(int column);

// Browse-list line formatters on the country table's buffer.
void FormatCountryLine();        // the name
void FormatMarkedCountryLine();  // the tick and a blank, or two blanks, then the name
