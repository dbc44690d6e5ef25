#pragma once
// The key hooks through which the species screens (the entry form here, the
// characteristics screen of the selection) let the user choose property
// values in a check-list picker and tick application boxes. They are
// installed as Before_Key_Hook / After_Key_Hook of the field editor after
// the page's table is activated.
#include <cstdint>

struct PickerPlace {
  int Column, Row, Lines;
};
// Where the picker of property i (1..30) opens: on or just below its field.
PickerPlace PropertyPickerPlace(int i);

// Runs the picker of property i on Species.Properties[i] at the place given;
// PropertyTexts[i] follows the mask. After Esc the mask is unchanged.
void PickPropertyValues(int i, int column, int row, int lines);
extern int LastProperty;  // the property whose picker ran last, 0 before any

// The key that moves on after a picker or list editor ended with k: Backspace
// and Left go up, Right goes down, every other key stays.
uint8_t OnwardKey(uint8_t k);

// Property page (fields 1..30, blank end field 31), before-key: reaching a
// property field opens its picker; the end field queues Tab in EditMode, Up
// otherwise.
void PropertyPageHook();
// Application pages (boxes 1..32, blank end field 33), before-key: the end
// field queues, in EditMode, Tab on page 1 and F10 on page 2; Up otherwise.
void ApplicationPageHook(int page);
// Application pages, after-key: Enter ticks or unticks the box and moves
// down; Left and Right jump to the Previous and Next box.
void ApplicationKeyHook();
// Page 1 of the entry form (blank trigger fields 3 and 4), before-key: field
// 3 runs the growth-area, other-name and botanical-name editors in turn;
// field 4 queues Tab.
void NamesPageHook();
