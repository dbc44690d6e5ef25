#pragma once
// The editors of a species' other names (kind 1, rows 7..11 at column 40)
// and botanical names with their families (kind 2, rows 15..19 at column 2)
// on page 1 of the entry form, and the whole names display of that page.
// Links, families and link countries are written at the moment of the action.

#include <string>

// Writes the current link on list line 1..5 of its kind; a link whose name is
// missing writes nothing (its line of full stops stays).
void ShowNameLink(int kind, bool highlighted, int line);
// Five lines of links around the current link, when Found says there is one:
// from line 1 downwards (line 1) or from line 5 upwards (line 5). The current
// link is the same afterwards.
void ShowNameLinks(int line, int kind);

// F4 links a name chosen from its table, F6 removes the highlighted link
// after a question, F7 chooses the family (kind 2) or the countries (kind 1)
// of the highlighted link; Up and Down move. Ends with Last_Key one of Tab,
// Enter, Esc, F10, Left, Right.
void EditNameLinks(int kind);

// Growth areas, other names and botanical names of the species in the buffer.
void ShowSpeciesNames();
// The headings over those three lists; the form and the view of a species
// word the heading of the other names each in their own way.
void PaintSpeciesNamesHeadings(const std::string& other_names);

// Browse-list line formatters and the hot key of the link-country list.
void FormatOtherNameLine();
void FormatBotanicalLine();
void FormatFamilyLine();
void ToggleCountryMark();

// Title and keys of the family list, for one family (F7 on a botanical name)
// and for the marks of the selection by family alike.
void PaintFamilyFrame();
