#pragma once
// The selection page: the criteria of the Kenmerken screen as check boxes,
// and the species that meet them (matched as query matches them) with, below
// them, the near misses and the kinds of criteria they fail. The criteria
// travel in the query string, so every selection has an address:
//   e=P.V  value V of property P      t=G.I  item I of application group G
//   g=C    growth area (country C)    n=C    country where a name is used
//   f=F    family F                   bijna=N  near misses failing at most N kinds (0..3)
//   r=R    growth areas in region R   nr=R   names in use in region R
//   c=A    CITES appendix A (I, II, III or geen)
// Regions and CITES are offered when the database has them.
#include "cli/species.h"
#include "web/answer.h"

WebAnswer SelectionPage(const WebParams& params, const HandbookExtras& extras);
