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
#include "cli/species.h"

// The criteria options as typed: option name without dashes, and its value.
using CriteriaOptions = std::vector<std::pair<std::string, std::string>>;

// Whether the option name is one of the criteria (eigenschap, toepassing,
// groeigebied, naamland, regio, naamregio, familie, cites).
bool IsCriterionOption(const std::string& name);

struct QueryCriteria {
  CriteriaSet Set{};
  std::vector<int16_t> Families;  // the family criterion: any of these
  std::vector<std::string> Cites;  // the CITES criterion: any of "I", "II", "III", "geen"
};

// The options resolved in the open tables; a region stands for its countries
// of the country table (growth areas for --regio, name countries for
// --naamregio). A CliFailure for an unknown text, or for a region or CITES
// criterion on a database without regions or listings.
QueryCriteria ResolveCriteria(const CriteriaOptions& options, const HandbookExtras& extras = {});

// The properties named in a --velden list ("Duurzaamheidsklasse,Kleur
// kernhout"), in its order; CitesField stands for the CITES column.
constexpr int CitesField = 0;
std::vector<int> ResolveFields(const std::string& list);

// Marks the families of the criteria in the family table (and no others),
// then tests every species. near < 0: only the species that meet every
// criterion; near >= 0: also those failing at most near kinds, ordered by how
// many they fail. Species in the order of their whole trade names (case and
// accents ignored); a column of values for each of `fields`.
OutputTable RunQuery(const QueryCriteria& criteria, int near, const std::vector<int>& fields = {},
                     const HandbookExtras& extras = {});
