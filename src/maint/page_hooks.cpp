/*
 * Connects the field editor to the pickers and list editors of the species pages. A before-key
 * hook looks at the field just reached, runs the picker or editor that belongs to it, and then
 * queues a key so that the field editor moves on by itself. The blank end fields hold no data and
 * only queue the key that leaves the page or turns back. The hooks share Last_Key with whatever
 * they run, so it must be read before anything else changes it.
 */
#include "maint/page_hooks.h"

#include <span>

#include "db/tables.h"
#include "maint/country_list.h"
#include "maint/name_editor.h"
#include "maint/species_masks.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/picker.h"

int LastProperty = 0;

namespace {
constexpr int kPropertyEndField = PropertyCount + 1;
constexpr int kBoxEndField = 33;

bool is_box(int f) { return f >= 1 && f < kBoxEndField; }

// The three editors of page 1, in the order Enter and Right go through them.
void run_names_editor(int n) {
  switch (n) {
    case 1: EditCountryList(0); break;
    case 2: EditNameLinks(LinkOtherName); break;
    default: EditNameLinks(LinkBotanical); break;
  }
}
}  // namespace

PickerPlace PropertyPickerPlace(int i) {
  // Properties 1 to 15 open at column 21 on rows 6 to 20.
  if (i <= 15) return {21, 5 + i, 10};
  switch (i) {
    case 17: return {49, 7, 10};
    case 19: return {59, 9, 10};
    case 20:
    case 21: return {60, i - 10, 10};
    case 25: return {59, 15, 10};
    case 28:
    case 29: return {61, i - 19, 10};
    case 30: return {58, 10, 7};
    // Property 16 opens on row 6 and property 27 on row 17.
    default: return {61, i - 10, 10};  // 16, 18, 22, 23, 24, 26, 27
  }
}

void PickPropertyValues(int i, int column, int row, int lines) {
  LoadPropertyValues(i);
  Picker_Settings.Column = column;
  Picker_Settings.Row = row;
  Picker_Settings.Lines = lines;
  // Properties counts from 0 and PropertyTexts from 1: property 1 has its mask in Properties[0]
  // and its text in PropertyTexts[1].
  uint32_t mask = Species.Properties[i - 1];
  // Element 0 is skipped; with a ValueCount of 4 the picker gets elements 1 to 4.
  PickChecks(std::span<const std::string>(PropertyValues).subspan(1, static_cast<size_t>(ValueCount)),
             MaxValueText, static_cast<uint8_t>(ValueCount), mask);
  Species.Properties[i - 1] = mask;
  PropertyTexts[static_cast<size_t>(i)] = MaskToText(mask);
  LastProperty = i;
}

uint8_t OnwardKey(uint8_t k) {
  if (k == key::Backspace || k == key::Left) return key::Up;
  if (k == key::Right) return key::Down;
  return k;
}

void PropertyPageHook() {
  const int f = Current_Field();
  if (f == kPropertyEndField) {
    Push_Key(EditMode ? key::Tab : key::Up);
    return;
  }
  if (f < 1 || f > PropertyCount) return;
  const PickerPlace p = PropertyPickerPlace(f);
  PickPropertyValues(f, p.Column, p.Row, p.Lines);
  Set_Field_Text(f, PropertyTexts[static_cast<size_t>(f)]);
  Draw_Active_Field(f);
  // The key that ended the picker also moves the field editor on, so one key press leads from
  // picker to picker.
  Push_Key(OnwardKey(Last_Key));
}

void ApplicationPageHook(int page) {
  if (Current_Field() != kBoxEndField) return;
  if (!EditMode) Push_Key(key::Up);
  else Push_Key(page == 1 ? key::Tab : key::F10);
}

void ApplicationKeyHook() {
  const int f = Current_Field();
  if (Last_Key == key::Enter && is_box(f)) {
    const std::string tick(1, ApplicationTick);
    // An empty box holds one space, not an empty text.
    Set_Field_Text(f, Field_Text(f) == tick ? " " : tick);
    // Enter is turned into Down so that the cursor goes to the next box; the tests for Left and
    // Right below then do not apply.
    Last_Key = key::Down;
  }
  Draw_Field(f);
  if (Last_Key == key::Left) Set_Current_Field(Field_Neighbour(f, Neighbour::Previous));
  if (Last_Key == key::Right) Set_Current_Field(Field_Neighbour(f, Neighbour::Next));
}

void NamesPageHook() {
  const int f = Current_Field();
  if (f == 4) {
    Push_Key(key::Tab);
    return;
  }
  if (f != 3) return;
  // Coming back from below, the user enters at the last editor, otherwise at the first.
  int editor = (Last_Key == key::Backspace || Last_Key == key::Left) ? 3 : 1;
  for (;;) {
    run_names_editor(editor);
    if (Last_Key == key::Enter || Last_Key == key::Right) ++editor;
    else if (Last_Key == key::Backspace || Last_Key == key::Left) --editor;
    else break;
    // Left in editor 1 gives 0 and Right in editor 3 gives 4; both leave the loop, and OnwardKey
    // turns them into Up and Down. Keys such as Tab and Esc leave at once and are passed on
    // unchanged.
    if (editor < 1 || editor > 3) break;
  }
  Draw_Active_Field(3);
  Push_Key(OnwardKey(Last_Key));
}
