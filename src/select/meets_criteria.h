#pragma once
// The test of one species against one set of criteria, as the selection
// scans every species. Criteria of one kind are alternatives (any wanted
// value will do); the kinds are combined with "and": each property with a
// criterion, the applications (one wanted item in any group), the growth
// areas, the countries where a name is used, and the marked families. A zero
// mask or set states no criterion; with none at all every species passes.
#include "db/records.h"

// Whether the species meets the criteria. Its names and families are read
// through the link, botanical-name and family tables (whose positions move);
// familyCriterion tells whether any family is marked, found once per scan.
// The kinds are tested in the order above and the first that fails ends the test.
bool MeetsCriteria(const SpeciesRec& species, const CriteriaSet& criteria, bool familyCriterion);

// Whether any family carries its Selected mark.
bool AnyFamilyMarked();
