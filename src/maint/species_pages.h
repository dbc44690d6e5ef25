#pragma once
// Pages 2 to 4 of the species screens (the thirty properties and the 64
// application boxes), their fixed texts, and the line of a species in the
// lists. The entry form uses them with the field variables PropertyTexts and
// ApplicationBoxes; so does the characteristics screen of the selection.
#include <array>
#include <string_view>

// Each defines the fields of one page in the active field table; the caller
// has created and activated the table and set its exits.
void DefinePropertyPage();
void DefineApplicationPage1();
void DefineApplicationPage2();

void PaintPropertyLabels();
void PaintApplicationLabels1();
void PaintApplicationLabels2();
// "Esc = Afbreken  F10 = Korrekt  Tab = Volgende invoerscherm" on row 23.
void PaintFormLegend();
// "Uniek nummer : ... Handelsnaam : ..." of the species in the buffer at (1,3).
void PaintSpeciesHeader();

// The 29 label rows of the application pages; the blank between each pair of
// brackets is where a box lies. Row r at index r - 1.
extern const std::array<std::string_view, 29> ApplicationLabelRows;

// Line formatter of the species lists: number in 6, two blanks, trade name in 20.
void FormatSpeciesLine();
