#pragma once
// Texts as people type them on a command line: names found without regard to
// case or accents ("azobe" finds "Azobé"), and the nearest known text named
// when a typed one is not known.
#include <string>
#include <string_view>
#include <vector>

// The search form of a UTF-8 text: lower case, accents taken off the Latin
// letters (æ, ß and the like spelled out), runs of spaces as one, no spaces
// at either end. Bytes that are no UTF-8 count as Latin-1 characters.
std::string Fold(std::string_view utf8);

// Levenshtein distance of two texts, in bytes.
int EditDistance(std::string_view a, std::string_view b);
// Index of the candidate (UTF-8 texts) nearest to the typed text in their
// folded forms: one that contains it, the shortest of those first, else the
// smallest edit distance to the whole candidate or (plus one) to its
// beginning; the first of equals; -1 when there are no candidates.
int Nearest(std::string_view typed, const std::vector<std::string>& candidates);
