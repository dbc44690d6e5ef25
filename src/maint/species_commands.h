#pragma once
// The "Bestand" commands of maintenance mode: 600 enters a new species, 601
// modifies one chosen from a list, 602 deletes one with all its name links.

void NewSpecies();
void ModifySpecies();
void DeleteSpecies();

// Frame painters of the modify and delete lists.
void PaintModifyFrame();
void PaintDeleteFrame();
// Enter in the delete list: asks, then deletes the highlighted species and
// its links and ends the list (F10), which starts again at the top.
void ConfirmDeleteSpecies();
