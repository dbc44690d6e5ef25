#pragma once
// The family criterion of the characteristics screen: the Selected flags of
// the families, stored at every toggle and shared by both criteria sets.

// The first six marked families at column 10, rows 15..20 (dots on rows left
// over), and the arrows at (10,21) when a seventh exists.
void ShowMarkedFamilies();

// The list of all families in number order; Enter marks or unmarks the
// highlighted one and moves down. Ends with Last_Key Esc, F10, Left or Right.
// Over an empty family table no list opens and Last_Key stays as it was.
void EditFamilyMarks();
