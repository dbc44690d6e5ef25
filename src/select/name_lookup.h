#pragma once
// "Namen": all species in one list, by trade name or (Tab) by number, the
// selected ones marked with "=> ". Enter marks and unmarks; F10 opens the
// lookup's action menu, which can also select every species that carries a
// chosen other name or botanical name. The marks are the Selected flags of
// the selection by characteristics: both ways add to one selection.
#include <string>

void NameLookup();

// Marks every species linked to one name; the key is the kind ("1" an other
// name, "2" a botanical name) and the name's number right-aligned in 5.
// Marks already set stay; none is removed.
void SelectByName(const std::string& key);
