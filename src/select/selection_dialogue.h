#pragma once
// "Kenmerken": criteria on the characteristics screen, the matching, and the
// result list "GESELECTEERDE HOUTSOORTEN" of the selected species in number
// order with its action menu (F10): view, print this one, print all, narrow
// the selection, clear it.

void SelectionDialogue();
