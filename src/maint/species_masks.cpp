/*
 * Converts between the bit masks in the Species buffer and the texts and ticks the screens edit.
 * ShowSpeciesMasks fills the screen variables before a form runs, and StoreApplicationBoxes turns
 * the boxes back into masks afterwards.
 */
#include "maint/species_masks.h"

#include "db/tables.h"

std::array<std::string, PropertyCount + 1> PropertyTexts;
std::array<std::string, ApplicationItemCount + 1> ApplicationBoxes;
bool EditMode = false;

void ShowSpeciesMasks() {
  for (int i = 1; i <= PropertyCount; ++i) {
    LoadPropertyValues(i);
    PropertyTexts[static_cast<size_t>(i)] = MaskToText(Species.Properties[i - 1]);
  }
  ShowApplicationBoxes();
}

void ShowApplicationBoxes() {
  for (int box = 1; box <= ApplicationItemCount; ++box) {
    const GroupItem gi = ApplicationOfBox(box);
    const PropertyMask m = Species.Applications[gi.Group - 1];
    // Items count from 1 and bits from 0: item 3 is tested at bit 2, mask value 4.
    ApplicationBoxes[static_cast<size_t>(box)] = ((m >> (gi.Item - 1)) & 1u) ? std::string(1, ApplicationTick) : " ";
  }
}

void StoreApplicationBoxes() {
  // Starting from zero clears the bits of unticked boxes.
  PropertyMask masks[ApplicationGroupCount] = {};
  for (int box = 1; box <= ApplicationItemCount; ++box) {
    if (ApplicationBoxes[static_cast<size_t>(box)] != std::string(1, ApplicationTick)) continue;
    const GroupItem gi = ApplicationOfBox(box);
    masks[gi.Group - 1] |= PropertyMask{1} << (gi.Item - 1);
  }
  for (int g = 0; g < ApplicationGroupCount; ++g) Species.Applications[g] = masks[g];
}
