#pragma once
// tarvelomindax-db query: the species that meet criteria given in the words
// of the selection screens, matched exactly as the selection matches them,
// and with --near N also those that fail at most N kinds of criteria, each
// with the kinds it fails.
#include <string>
#include <utility>
#include <vector>

#include "db/records.h"
#include "cli/output.h"

// The criteria options as typed: option name without dashes, and its value.
using CriteriaOptions = std::vector<std::pair<std::string, std::string>>;

// Whether the option name is one of the criteria (eigenschap, toepassing,
// groeigebied, naamland, familie).
bool IsCriterionOption(const std::string& name);

struct QueryCriteria {
  CriteriaSet Set{};
  std::vector<int16_t> Families;  // the family criterion: any of these
};

// The options resolved in the open tables; a CliFailure for an unknown text.
QueryCriteria ResolveCriteria(const CriteriaOptions& options);

// Marks the families of the criteria in the family table (and no others),
// then tests every species in trade-name order. near < 0: only the species
// that meet every criterion; near >= 0: also those failing at most near kinds,
// ordered by how many they fail.
OutputTable RunQuery(const QueryCriteria& criteria, int near);
