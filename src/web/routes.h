#pragma once
// The addresses of the handbook's pages, and nothing else:
//   /                      search by name (?naam=...)
//   /soort/N               a species
//   /soort/N/gelijk        the species most like it
//   /soort/N/blad.pdf      its data sheet
//   /selectie              selection by characteristics
//   /vergelijk             species side by side
//   /stijl.css             the style sheet
// No part of an address names a file. A query with too many parameters or
// too long a value is refused (414) before any page runs.
#include <string>

#include "web/answer.h"
#include "web/handbook.h"

constexpr size_t MaxQueryParameters = 600;
constexpr size_t MaxParameterLength = 100;

WebAnswer AnswerRequest(Handbook& handbook, const std::string& path, const WebParams& params);
