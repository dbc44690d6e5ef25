/*
 * Clears and prints the selection by way of the species index whose keys begin with the Selected
 * flag, so that searching "1" leads straight to the marked species. The walks load each record
 * into the shared Species buffer, which the data sheet is then printed from.
 */
#include "select/selection.h"

#include <cstring>

#include "db/tables.h"
#include "engine/datafile.h"
#include "print/data_sheet.h"
#include "print/output.h"
#include "select/progress.h"
#include "text/textutil.h"

int ActionChoice = NoAction;

namespace {
constexpr int kSelectionIndex = 3;
constexpr int kNumberIndex = 2;

void clear_family_marks() {
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    if (Family.Selected == 0) continue;
    Family.Selected = 0;
    TableUpdate(Familie);
  }
}
}  // namespace

SpeciesPrefix::SpeciesPrefix(const std::string& prefix) { houtnaam.KeyPrefix = prefix; }
// Empties the prefix rather than putting back an earlier one, so two of these must not overlap:
// the end of the inner one would lift the filter of the outer.
SpeciesPrefix::~SpeciesPrefix() { houtnaam.KeyPrefix.clear(); }

void ClearSelection() {
  ProgressWindow progress(20, "Selectie verwijderen.   Moment A.U.B.....", LiveRecords(houtnaam));
  {
    SpeciesPrefix selected_only("1");
    // Each update moves the key out of the prefix, so the next one is searched afresh.
    int32_t i = 1;
    for (TableSearch(houtnaam, kSelectionIndex, "1"); Found; TableSearch(houtnaam, kSelectionIndex, "1"), ++i) {
      progress.Step(i, Colours.PromptFg, Colours.PromptBg);
      Species.Selected = 0;
      TableUpdate(houtnaam);
    }
  }
  std::memset(&FirstCriteria, 0, sizeof FirstCriteria);
  std::memset(&ExtraCriteria, 0, sizeof ExtraCriteria);
  clear_family_marks();
}

void PrintThisSpecies() {
  PrintDataSheet();
  EndPrintJob();
}

void PrintAllSelected() {
  const int32_t highlighted = Species.Number;
  for (TableSearch(houtnaam, kSelectionIndex, "1"); Found && Species.Selected != 0;
       TableNext(houtnaam, kSelectionIndex))
    PrintDataSheet();
  // The walk has moved the buffer; species 42 is found again under "42" right-aligned in five.
  TableSearch(houtnaam, kNumberIndex, NumStr(highlighted, 5));
  EndPrintJob();
}
