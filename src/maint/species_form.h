#pragma once
// The four-page species form on the buffer of houtnaam (Species): number,
// trade name and names on page 1, the properties on page 2, the application
// boxes on pages 3 and 4. The name links are written by the editors of page
// 1 while the form runs; the species record is written by the caller.
#include <cstdint>

// The buffer := zero bytes, Number := the smallest number n >= 1 that no
// species has.
void PrepareNewSpecies();

// Edits the buffer until the user confirms the end; Last_Key is then Esc (the
// entry is abandoned) or F10 (it is correct). storedNumber is the number the
// species has in the table, 0 for a new one: field 1 refuses every other
// number that a species has, and 0. The species' name links always follow
// the number in the buffer. A stop of the program while the form runs
// abandons the entry first (AbandonSpeciesLinks).
void SpeciesForm(int32_t stored_number = 0);

// What abandoning the entry does to the links: for a new species they are
// removed, for a stored one they go back to storedNumber.
void AbandonSpeciesLinks(int32_t stored_number);

void DefineNumberPage();
void PaintNumberPage();
