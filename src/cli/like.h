#pragma once
// tarvelomindax-db like: the species most like a given one, as substitutes.
// The comparison runs over what the given species is described by: each of
// its properties with values and each of its application groups with items
// counts once, scored by the share of values the two have in common (values
// in common divided by the values either has; 0 when the other species has
// none). The score is the mean of these, as a whole percentage.
#include "cli/output.h"

// The `top` species (all when top <= 0) most like the species in the buffer,
// best first, the species itself left out; ties in trade-name order. Each row
// lists where the candidate has nothing in common with the species, with the
// candidate's values there ("-" for none). No rows when the species has no property or application at all.
OutputTable RunLike(int top);
