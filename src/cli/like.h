#pragma once
// tarvelomindax-db like: the species most like a given one, as substitutes.
// Two species are compared only in what both describe: each property where
// both have values, each application group where both have items, and their
// kinship when both have botanical names. Each such aspect scores the share
// of values the two have in common (values in common divided by the values
// either has); kinship scores 1 for a genus in common, 1/2 for a family in
// common and 0 otherwise (not counted when the families are not known). The
// score is the mean over the aspects, as a whole percentage, shown with the
// number of aspects it rests on.
//
// The ranking weighs the score by what it rests on: the sum of the aspects'
// shares divided by (aspects + 4), as if four more aspects had been compared
// and found to differ. A candidate that agrees in two aspects only thus ranks
// below one that agrees well in twenty.
#include "cli/output.h"

// The `top` species (all when top <= 0) most like the species in the buffer,
// best first, the species itself and species with no aspect in common left
// out; ties in trade-name order. Each row lists the aspects both describe in
// which they have nothing in common, with the candidate's values there.
OutputTable RunLike(int top);
