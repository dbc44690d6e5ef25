#include "cli/like.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "cli/species.h"
#include "text/textutil.h"

namespace {

// One thing the reference species is described by: a property or an application group.
struct Aspect {
  bool Application;
  int Number;        // property 1..30 or group 1..10
  PropertyMask Valid;  // the bits that are values or items
};

PropertyMask mask_of(const SpeciesRec& s, const Aspect& a) {
  return (a.Application ? s.Applications[a.Number - 1] : s.Properties[a.Number - 1]) & a.Valid;
}

PropertyMask valid_bits(size_t count) { return count >= 32 ? ~PropertyMask{0} : (PropertyMask{1} << count) - 1; }

std::vector<Aspect> aspects_of(const SpeciesRec& s) {
  std::vector<Aspect> aspects;
  for (int i = 1; i <= PropertyCount; ++i) aspects.push_back({false, i, valid_bits(Property(i).Values.size())});
  for (int g = 1; g <= ApplicationGroupCount; ++g)
    aspects.push_back({true, g, valid_bits(ApplicationGroup(g).Items.size())});
  std::erase_if(aspects, [&s](const Aspect& a) { return mask_of(s, a) == 0; });
  return aspects;
}

std::string difference(const SpeciesRec& s, const Aspect& a) {
  const PropertyMask m = mask_of(s, a);
  const std::vector<std::string> texts = a.Application ? ItemTexts(a.Number, m) : ValueTexts(a.Number, m);
  std::string shown;
  for (const std::string& t : texts) shown += (shown.empty() ? "" : ", ") + t;
  const std::string name = a.Application ? std::string(ApplicationGroup(a.Number).Heading) : PropertyName(a.Number);
  return name + ": " + (shown.empty() ? "-" : shown);
}

struct Candidate {
  int32_t Number;
  double Score;
  // Where the trade-name index has the species: its key, then its record.
  std::string Key;
  int32_t Record;
};

// Highest score first, equal scores in trade-name index order.
bool before(const Candidate& a, const Candidate& b) {
  if (a.Score != b.Score) return a.Score > b.Score;
  if (a.Key != b.Key) return a.Key < b.Key;
  return a.Record < b.Record;
}

double score_of(const SpeciesRec& reference, const SpeciesRec& s, const std::vector<Aspect>& aspects) {
  double sum = 0;
  for (const Aspect& a : aspects) {
    const PropertyMask mine = mask_of(reference, a), theirs = mask_of(s, a);
    sum += static_cast<double>(std::popcount(mine & theirs)) / std::popcount(mine | theirs);
  }
  return 100 * sum / static_cast<double>(aspects.size());
}

}  // namespace

// The scores first, for every species; the texts only for those shown.
OutputTable RunLike(int top) {
  const SpeciesRec reference = Species;
  const std::vector<Aspect> aspects = aspects_of(reference);
  std::vector<Candidate> candidates;
  // In file order, which reads the records in long runs; with --top only
  // the best few are kept on the way.
  const size_t keep = top > 0 ? static_cast<size_t>(top) : SIZE_MAX;
  auto best_only = [&candidates, keep] {
    if (candidates.size() <= keep) return;
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<ptrdiff_t>(keep), candidates.end(), before);
    candidates.resize(keep);
  };
  if (!aspects.empty())
    for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0)) {
      if (Species.Number == reference.Number) continue;
      candidates.push_back({Species.Number, score_of(reference, Species, aspects), SpeciesNameKey(Species),
                            houtnaam.CurrentRecord});
      if (keep < SIZE_MAX / 2 && candidates.size() >= 2 * keep + 1024) best_only();
    }
  best_only();
  std::sort(candidates.begin(), candidates.end(), before);

  OutputTable t;
  t.Columns = {{"Nummer", "nummer"}, {"Handelsnaam", "handelsnaam"}, {"Score", "score"},
               {"Verschilt in", "verschilt", 60}};
  for (const Candidate& c : candidates) {
    TableSearch(houtnaam, 2, NumStr(c.Number, 5));
    std::vector<std::string> differs;
    for (const Aspect& a : aspects)
      if ((mask_of(reference, a) & mask_of(Species, a)) == 0) differs.push_back(difference(Species, a));
    t.Rows.push_back({int64_t{c.Number}, Cp437_To_Utf8(TrimRight(Species.TradeName.Str())),
                      static_cast<int64_t>(std::lround(c.Score)), differs});
  }
  return t;
}
