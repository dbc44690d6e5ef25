#pragma once
// The matching of every species against one set of criteria. Criteria of one
// kind are alternatives (any wanted value will do); the kinds are combined
// with "and". A zero mask or set states no criterion, and with no criterion
// at all every species passes. The families' own Selected flags are the
// family criterion, shared by both sets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/records.h"

// The masks of the pattern only: properties, applications, growth areas.
bool MatchesMasks(const SpeciesRec& species, const CriteriaSet& criteria);

// Whether any family carries its Selected mark.
bool AnyFamilyMarked();

// Which botanical names belong to a marked family, by name number, found
// once before a scan: there are few names and families and many species.
class MarkedBotanicals {
 public:
  void Find();
  // As Find, with these family numbers as the marked families instead of the
  // Selected flags: a selection that lives in memory (the command-line query).
  void Find(const std::vector<int16_t>& families);
  bool Marked(int16_t name) const { return marked_[Slot(name)]; }

 private:
  static constexpr size_t kNumbers = 65536;
  static size_t Slot(int16_t n) { return static_cast<uint16_t>(n); }
  // Every botanical name marked whose family is marked in family_marked.
  void MarkFrom(const std::vector<bool>& family_marked);
  std::vector<bool> marked_;
};

// The test that the scan makes of each species, on the one in the species
// buffer: the masks, then the name countries and the families on one walk
// along its links. familyCriterion: whether any family is marked
// (AnyFamilyMarked, found once per scan), and then `botanicals` found.
// Moves the link table. The command-line query uses it too.
bool MeetsCriteria(const CriteriaSet& criteria, bool family_criterion, const MarkedBotanicals& botanicals);

// newSelection: every species is tested and its Selected flag becomes the
// result. Otherwise (narrowing) only selected species are tested and keep
// their mark if they pass. Every species record is written back (which moves
// its selectie.idx key when the flag changed), with a progress window.
// Leaves the species buffer on another species than before.
void MatchSpecies(bool new_selection, const CriteriaSet& criteria);
