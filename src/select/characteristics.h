#pragma once
// The characteristics screen: four pages over the species record buffer
// (LANDEN/FAMILIE, EIGENSCHAPPEN, TOEPASSINGEN 1 and 2). In criteria mode it
// edits one criteria set, copied into the buffer for the page forms and
// pickers and copied back at the end; in view mode it shows the species in
// the buffer and changes nothing.

// The page shown, 1..4; kept between calls.
extern int CharacteristicsPage;

// Criteria mode edits FirstCriteria (firstSet) or ExtraCriteria. Ends on Esc
// or F10, which Last_Key then holds. In criteria mode the edits are stored
// into the set in both cases (Esc only means that no selection follows), and
// the species that was in the buffer is overwritten: the caller finds it
// again if it needs it.
void CharacteristicsScreen(bool criteria_mode, bool first_set);
