#pragma once
// The selection as it lives in the data: the Selected flags of the species
// (kept in selectie.idx as "1" or "0" followed by the number in five), the
// Selected flags of the families, and the two criteria sets in memory. Also
// the printing of the selected species and the choice pending from an
// action menu.
#include <string>

// The item chosen in the action menu of the result list (1..5) or of the
// name lookup (1..6); NoAction whenever no choice is pending.
constexpr int NoAction = 10;
extern int ActionChoice;

// "Selectie verwijderen" and the end of the program: every species and
// family loses its mark and both criteria sets are emptied, with a progress
// window over the share of all species records.
void ClearSelection();

// "Deze printen": the data sheet of the species in the buffer as one job;
// the job's end clears PrintAborted.
void PrintThisSpecies();
// "Alle printen": the sheets of all selected species in number order as one
// job; the buffer then holds the species it held before.
void PrintAllSelected();

// Sets the species table's key prefix for its lifetime and clears it on
// every way out.
class SpeciesPrefix {
 public:
  explicit SpeciesPrefix(const std::string& prefix);
  ~SpeciesPrefix();
  SpeciesPrefix(const SpeciesPrefix&) = delete;
  SpeciesPrefix& operator=(const SpeciesPrefix&) = delete;
};
