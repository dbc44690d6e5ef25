#pragma once
// What the species screens show of the masks of the record in the houtnaam
// buffer (Species, or a criteria pattern copied there): one text per
// property and one check box per application item.
#include <array>
#include <string>

#include "db/catalogue.h"

// Entry i (1..30): the text of property i on the property page; entry 0 is
// the scratch variable of the blank end-of-page fields.
extern std::array<std::string, PropertyCount + 1> PropertyTexts;
// Box b (1..64): ApplicationTick when the item applies, a space when not.
extern std::array<std::string, ApplicationItemCount + 1> ApplicationBoxes;
constexpr char ApplicationTick = '\x10';
// True while the species entry or modification form runs; the end-of-page
// fields then go on to the next page instead of back.
extern bool EditMode;

// PropertyTexts from the buffer's property masks, then ShowApplicationBoxes.
void ShowSpeciesMasks();
void ShowApplicationBoxes();
// The application masks from the boxes; anything but the tick is unticked.
void StoreApplicationBoxes();
