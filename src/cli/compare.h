#pragma once
// tarvelomindax-db compare: species side by side, one row per thing the
// database says about them (names, growth areas, each property, each
// application group), rows that no species has left out, and the rows in
// which they differ marked. A species named twice is shown once. With the
// database's CITES listings a row of each species' CITES status.
#include <vector>

#include "cli/output.h"
#include "cli/species.h"

OutputTable RunCompare(const std::vector<SpeciesView>& species, const HandbookExtras& extras = {});
