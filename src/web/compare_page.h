#pragma once
// The compare page: two to five species side by side (?soort=N&soort=M...,
// each a number or a trade name), the rows in which they differ marked.
#include "cli/species.h"
#include "web/answer.h"

constexpr size_t MaxComparedSpecies = 5;

WebAnswer ComparePage(const WebParams& params, const HandbookExtras& extras);
