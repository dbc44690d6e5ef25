#pragma once
// The matching of every species against one set of criteria. Criteria of one
// kind are alternatives (any wanted value will do); the kinds are combined
// with "and". A zero mask or set states no criterion, and with no criterion
// at all every species passes. The families' own Selected flags are the
// family criterion, shared by both sets.
#include "db/records.h"

// The masks of the pattern only: properties, applications, growth areas.
bool MatchesMasks(const SpeciesRec& species, const CriteriaSet& criteria);

// Whether any family carries its Selected mark.
bool AnyFamilyMarked();

// newSelection: every species is tested and its Selected flag becomes the
// result. Otherwise (narrowing) only selected species are tested and keep
// their mark if they pass. Every species record is written back (which moves
// its selectie.idx key when the flag changed), with a progress window.
// Leaves the species buffer on another species than before.
void MatchSpecies(bool newSelection, const CriteriaSet& criteria);
